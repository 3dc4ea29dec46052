<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AdvancedBatch</name>
    <message>
        <source>题量超过上限(一次最多出 %1 道题)</source>
        <translation>Too many questions (at most %1 questions at a time)</translation>
    </message>
    <message>
        <source>最大数限制至少为 1，请调大最大数限制</source>
        <translation>The largest number must be at least 1; please raise the largest number</translation>
    </message>
    <message>
        <source>最大数限制不能超过 %1，请调小最大数限制</source>
        <translation>The largest number cannot exceed %1; please lower the largest number</translation>
    </message>
    <message>
        <source>运算符数量必须在 %1 到 %2 之间</source>
        <translation>The number of operators must be between %1 and %2</translation>
    </message>
    <message>
        <source>括号数量必须在 0 到 %1 之间</source>
        <translation>The number of brackets must be between 0 and %1</translation>
    </message>
    <message>
        <source>括号数量太多，几乎无法生成算式：%1 个运算符时括号最多 %2 对，请减少括号数量</source>
        <translation>Too many brackets to build expressions: with %1 operators there can be at most %2 pairs; please reduce the number of brackets</translation>
    </message>
    <message>
        <source>%1 亿个</source>
        <translation>%1 hundred million</translation>
    </message>
    <message>
        <source>%1 万个</source>
        <translation>%1 ten thousand</translation>
    </message>
    <message>
        <source>%1 个</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>答案条件太严：按这些设置，%1 道随机算式中只有 %2 道的答案符合条件；请放宽答案条件，或调整运算符数量、括号数量和最大数限制</source>
        <translation>The answer conditions are too strict: with these settings only %2 of %1 random expressions have an acceptable answer; please relax the answer conditions, or change the number of operators, the number of brackets or the largest number</translation>
    </message>
    <message>
        <source>按这些设置，每道符合条件的题平均要用约 %1随机数，而随机数发生器在一次出题中只能可靠地提供约 %2</source>
        <translation>With these settings each acceptable question takes about %1 random numbers on average, while the random number generator can reliably provide only about %2 in one batch</translation>
    </message>
    <message>
        <source>；请减少括号数量或放宽答案条件</source>
        <translation>; please reduce the number of brackets or relax the answer conditions</translation>
    </message>
    <message>
        <source>题量太大：</source>
        <translation>Too many questions: </translation>
    </message>
    <message>
        <source>，最多能出 %1 道；请把题量减到 %1 道以内，或减少括号数量、放宽答案条件</source>
        <translation>; at most %1 questions can be made; please ask for %1 questions or fewer, or reduce the number of brackets and relax the answer conditions</translation>
    </message>
</context>
<context>
    <name>BatchProgressDialog</name>
    <message>
        <source>正在出题</source>
        <translation>Making questions</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>已出 %1 题,共 %2 题</source>
        <translation>%1 of %2 questions made</translation>
    </message>
    <message>
        <source>已出 %1 题</source>
        <translation>%1 questions made</translation>
    </message>
</context>
<context>
    <name>CustomQuestions</name>
    <message>
        <source>抽样中没有找到符合规则的题: 请放宽范围</source>
        <translation>The sample found no question that fits the rule: please widen the ranges</translation>
    </message>
    <message>
        <source>没有符合规则的题: 请放宽范围</source>
        <translation>No question fits the rule: please widen the ranges</translation>
    </message>
    <message>
        <source>约 </source>
        <translation>about </translation>
    </message>
    <message>
        <source>只有 %1%2 道不同的题, 要求 %3 道: 请放宽范围或允许重复</source>
        <translation>There are only %1%2 different questions, %3 were asked for: please widen the ranges or allow repeats</translation>
    </message>
    <message>
        <source>符合规则的题只有约 %1 道, 散在 %2 种取值中, 抽出 %3 道太慢: 请缩小范围</source>
        <translation>Only about %1 questions fit the rule, scattered among %2 values; drawing %3 would take too long: please narrow the ranges</translation>
    </message>
    <message>
        <source>第 %1 条规则: </source>
        <translation>Rule %1: </translation>
    </message>
    <message>
        <source>题目总数超过上限(一次最多出 %1 道题)</source>
        <translation>Too many questions in total (at most %1 questions at a time)</translation>
    </message>
    <message>
        <source>右括号多了</source>
        <translation>one closing bracket too many</translation>
    </message>
    <message>
        <source>“%1”处不能接着写</source>
        <translation>nothing may follow at “%1”</translation>
    </message>
    <message>
        <source>至少要有 a 和 b 两个数</source>
        <translation>at least the two numbers a and b are needed</translation>
    </message>
    <message>
        <source>算式不完整</source>
        <translation>the expression is incomplete</translation>
    </message>
    <message>
        <source>缺少右括号</source>
        <translation>a closing bracket is missing</translation>
    </message>
    <message>
        <source>字母须为 a、b、c、d, 依次各用一次</source>
        <translation>the letters must be a, b, c, d, each used once, in that order</translation>
    </message>
    <message>
        <source>“%1”处应是字母或左括号</source>
        <translation>a letter or an opening bracket is expected at “%1”</translation>
    </message>
    <message>
        <source>规则项 “%1” 有误: %2</source>
        <translation>Rule item “%1” is wrong: %2</translation>
    </message>
    <message>
        <source>范围应写成 最小..最大 或 最小..最大/步长, 数在 0 到 %1 之间</source>
        <translation>a range is written min..max or min..max/step, with numbers from 0 to %1</translation>
    </message>
    <message>
        <source>步长应是 1 到 %1 之间的整数</source>
        <translation>the step must be a whole number from 1 to %1</translation>
    </message>
    <message>
        <source>最小值大于最大值</source>
        <translation>the minimum is greater than the maximum</translation>
    </message>
    <message>
        <source>应写成 最小..最大, 两端可省略一端 (如 0..100、..100、10..)</source>
        <translation>write it as min..max, either end may be left out (e.g. 0..100, ..100, 10..)</translation>
    </message>
    <message>
        <source>应是 must、never 或 any</source>
        <translation>must be must, never or any</translation>
    </message>
    <message>
        <source>应写成 键=值</source>
        <translation>write it as key=value</translation>
    </message>
    <message>
        <source>%1 重复出现</source>
        <translation>%1 appears twice</translation>
    </message>
    <message>
        <source>题数应是 0 到 %1 之间的整数</source>
        <translation>the number of questions must be a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>应是 yes 或 no</source>
        <translation>must be yes or no</translation>
    </message>
    <message>
        <source>应是 answer、operand、mixed 或 compare</source>
        <translation>must be answer, operand, mixed or compare</translation>
    </message>
    <message>
        <source>没有 %1 这一项 (可用: n form a b c d answer carry borrow remainder trivial blank)</source>
        <translation>there is no item %1 (available: n form a b c d answer carry borrow remainder trivial blank)</translation>
    </message>
    <message>
        <source>规则缺少算式 (如 form=a+b)</source>
        <translation>The rule has no expression (e.g. form=a+b)</translation>
    </message>
    <message>
        <source>算式 %1 中没有 %2</source>
        <translation>the expression %1 has no %2</translation>
    </message>
    <message>
        <source>算式 %1 中没有加法</source>
        <translation>the expression %1 has no addition</translation>
    </message>
    <message>
        <source>算式 %1 中没有减法</source>
        <translation>the expression %1 has no subtraction</translation>
    </message>
    <message>
        <source>只有算式 a/b 可以有余数</source>
        <translation>only the expression a/b can have a remainder</translation>
    </message>
    <message>
        <source>比较题不能带余数</source>
        <translation>a comparison cannot have a remainder</translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>无法保存文件“%1”：%2</source>
        <translation>Cannot save the file “%1”: %2</translation>
    </message>
    <message>
        <source>设备上没有空间</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>超出磁盘配额</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>权限不够</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>不允许的操作</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>没有那个文件或目录</source>
        <translation>no such file or directory</translation>
    </message>
    <message>
        <source>路径中有一部分不是目录</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>这是一个目录</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <source>只读文件系统</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>输入/输出错误</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>文件名过长</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>文件过大</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>打开的文件过多</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>文件系统不接受这个文件名</source>
        <translation>the file system does not accept this file name</translation>
    </message>
    <message>
        <source>设备或资源忙</source>
        <translation>device or resource busy</translation>
    </message>
    <message>
        <source>不能跨文件系统改名</source>
        <translation>cannot rename across file systems</translation>
    </message>
    <message>
        <source>写入已中断</source>
        <translation>writing was interrupted</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>开始出题</source>
        <translation>New questions</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>行距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>加大行距</source>
        <translation>Wider row spacing</translation>
    </message>
    <message>
        <source>减小行距</source>
        <translation>Narrower row spacing</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>附答案</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>在题目页之后附上答案页</source>
        <translation>Add the answer pages after the question pages</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>请先出题</source>
        <translation>Make some questions first</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>数学口算练习</source>
        <translation>Mental Maths</translation>
    </message>
    <message>
        <source>无法打开打印机“%1”</source>
        <translation>Cannot open the printer “%1”</translation>
    </message>
    <message>
        <source>打印机“%1”没有接受新的一页，打印已中止</source>
        <translation>The printer “%1” did not accept a new page; printing was stopped</translation>
    </message>
    <message>
        <source>打印机“%1”没有完成这份打印</source>
        <translation>The printer “%1” did not finish this print job</translation>
    </message>
    <message>
        <source>无法完成打印到文件“%1”</source>
        <translation>Cannot finish printing to the file “%1”</translation>
    </message>
</context>
<context>
    <name>QuestionTypeDialog</name>
    <message>
        <source>题型选择</source>
        <translation>Question types</translation>
    </message>
    <message>
        <source>简   单</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>选项:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>避免重复(如果超出题库量则开始出现重复题目)</source>
        <translation>No repeats (repeats begin once the bank is used up)</translation>
    </message>
    <message>
        <source>乱序排列(随机排序题目)</source>
        <translation>Shuffle (questions in random order)</translation>
    </message>
    <message>
        <source>排除0(所以题目中不会出现0)</source>
        <translation>No 0 (no question contains 0)</translation>
    </message>
    <message>
        <source>★10以内的加法</source>
        <translation>★Addition within 10</translation>
    </message>
    <message>
        <source>题(45)</source>
        <translation>Qs (45)</translation>
    </message>
    <message>
        <source>★10以内的减法</source>
        <translation>★Subtraction within 10</translation>
    </message>
    <message>
        <source>★10以内连加(3个数字)</source>
        <translation>★Chained addition within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>题(120)</source>
        <translation>Qs (120)</translation>
    </message>
    <message>
        <source>★10以内连减(3个数字)</source>
        <translation>★Chained subtraction within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>★10以内加减混合(3个数字)</source>
        <translation>★Mixed + and − within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>题(615)</source>
        <translation>Qs (615)</translation>
    </message>
    <message>
        <source>★10- 20之间的加法(20内的进位加法)</source>
        <translation>★Addition 10-20 (with carrying, within 20)</translation>
    </message>
    <message>
        <source>题(36)</source>
        <translation>Qs (36)</translation>
    </message>
    <message>
        <source>★10-20以内的减法(20内的退位减法)</source>
        <translation>★Subtraction 10-20 (with borrowing, within 20)</translation>
    </message>
    <message>
        <source>★20内连加(排除0,3个数字)</source>
        <translation>★Chained addition within 20 (no 0, 3 numbers)</translation>
    </message>
    <message>
        <source>题(525)</source>
        <translation>Qs (525)</translation>
    </message>
    <message>
        <source>★20 内连减(排除0,3个数字)</source>
        <translation>★Chained subtraction within 20 (no 0, 3 numbers)</translation>
    </message>
    <message>
        <source>题(726)</source>
        <translation>Qs (726)</translation>
    </message>
    <message>
        <source>★20内加减混合运算(3个数字)</source>
        <translation>★Mixed + and − within 20 (3 numbers)</translation>
    </message>
    <message>
        <source>题(7588)</source>
        <translation>Qs (7588)</translation>
    </message>
    <message>
        <source>★20-100加法(数字在10以上)</source>
        <translation>★Addition 20-100 (numbers above 10)</translation>
    </message>
    <message>
        <source>题(2628)</source>
        <translation>Qs (2628)</translation>
    </message>
    <message>
        <source>★20-100减法(数字在10以上)</source>
        <translation>★Subtraction 20-100 (numbers above 10)</translation>
    </message>
    <message>
        <source>题(1953)</source>
        <translation>Qs (1953)</translation>
    </message>
    <message>
        <source>★九九乘法表</source>
        <translation>★Times tables to 9×9</translation>
    </message>
    <message>
        <source>★ 1位数 和 2位数乘法</source>
        <translation>★ 1-digit by 2-digit multiplication</translation>
    </message>
    <message>
        <source>题(162)</source>
        <translation>Qs (162)</translation>
    </message>
    <message>
        <source>★ 整除(答案为整数 最大数891)</source>
        <translation>★ Exact division (whole answers, largest 891)</translation>
    </message>
    <message>
        <source>题(3493)</source>
        <translation>Qs (3493)</translation>
    </message>
    <message>
        <source>★ 除法(答案有余数 最大数891)</source>
        <translation>★ Division (answers with remainder, largest 891)</translation>
    </message>
    <message>
        <source>题</source>
        <translation>Qs</translation>
    </message>
    <message>
        <source>出题(简单模式)</source>
        <translation>Make questions (simple mode)</translation>
    </message>
    <message>
        <source>高    级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>四则运算</source>
        <translation>Four operations</translation>
    </message>
    <message>
        <source>答案必须是正数(&gt;=0)</source>
        <translation>Answer must not be negative (&gt;=0)</translation>
    </message>
    <message>
        <source>答案必须大于1</source>
        <translation>Answer must be greater than 1</translation>
    </message>
    <message>
        <source>答案必须是整数</source>
        <translation>Answer must be a whole number</translation>
    </message>
    <message>
        <source>排除0</source>
        <translation>No 0</translation>
    </message>
    <message>
        <source>避免重复(如果题量过大可能出现死循环)</source>
        <translation>No repeats (too many questions may never finish)</translation>
    </message>
    <message>
        <source>运算符数量(最低3)</source>
        <translation>Operators (at least 3)</translation>
    </message>
    <message>
        <source>括号最多数量上限</source>
        <translation>Most brackets</translation>
    </message>
    <message>
        <source>最大数限制</source>
        <translation>Largest number</translation>
    </message>
    <message>
        <source>题量</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>出题(高级模式)</source>
        <translation>Make questions (advanced mode)</translation>
    </message>
</context>
<context>
    <name>SimpleBatch</name>
    <message>
        <source>题目总数超过上限(一次最多出 %1 道题)</source>
        <translation>Too many questions in total (at most %1 questions at a time)</translation>
    </message>
</context>
<context>
    <name>TextExport</name>
    <message>
        <source>字符“%1”(U+%2) 无法用本机的字符编码 %3 写出, 请改用其他格式</source>
        <translation>The character “%1” (U+%2) cannot be written in this system’s character encoding %3; please choose another format</translation>
    </message>
    <message>
        <source>本机的字符编码 %1 无法使用</source>
        <translation>This system’s character encoding %1 cannot be used</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>数学口算练习(答案)</source>
        <translation>Mental Maths (Answers)</translation>
    </message>
    <message>
        <source>数学口算练习</source>
        <translation>Mental Maths</translation>
    </message>
    <message>
        <source>姓名:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>日期:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>完成记时:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>本页题量:[Count(Band4)]    </source>
        <translation>On this page: [Count(Band4)]    </translation>
    </message>
    <message>
        <source>总题量: %1 题,总页数: %2 页</source>
        <translation>Questions: %1, pages: %2</translation>
    </message>
    <message>
        <source>卷号:%1</source>
        <translation>Sheet code: %1</translation>
    </message>
    <message>
        <source>%1 份, 总题量: %2 题, 总页数: %3 页</source>
        <translation>%1 sheets, questions: %2, pages: %3</translation>
    </message>
</context>
<context>
    <name>XlsExport</name>
    <message>
        <source>名称“%1…”有 %2 个字符，XLS 文件中最多 255 个</source>
        <translation>The name “%1…” has %2 characters; an XLS file allows at most 255</translation>
    </message>
    <message>
        <source>XLS 记录 0x%1 有 %2 字节，超出了格式的上限 %3 字节</source>
        <translation>The XLS record 0x%1 has %2 bytes, more than the format’s limit of %3 bytes</translation>
    </message>
    <message>
        <source>XLS 工作表最多 %1 列，这份练习有 %2 列</source>
        <translation>An XLS sheet has at most %1 columns; this worksheet has %2</translation>
    </message>
    <message>
        <source>单元格文字有 %1 个字符，XLS 文件中最多 %2 个</source>
        <translation>A cell’s text has %1 characters; an XLS file allows at most %2</translation>
    </message>
    <message>
        <source>这份练习用到的单元格格式太多，XLS 文件容纳不下</source>
        <translation>This worksheet uses more cell formats than an XLS file can hold</translation>
    </message>
    <message>
        <source>XLS 工作表最多 %1 行，这份练习需要的行数更多，请改用其他格式或减少题量</source>
        <translation>An XLS sheet has at most %1 rows and this worksheet needs more; please choose another format or fewer questions</translation>
    </message>
    <message>
        <source>XLS 工作表最多 %1 页，这份练习有 %2 页，请改用其他格式或减少题量</source>
        <translation>An XLS sheet has at most %1 pages and this worksheet has %2; please choose another format or fewer questions</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::MainWindow</name>
    <message>
        <source>请先出题</source>
        <translation>Make some questions first</translation>
    </message>
    <message>
        <source>已改为 %1 列</source>
        <translation>changed to %1 columns</translation>
    </message>
    <message>
        <source>%1 道题的字号已缩小 (最小 %2 磅)</source>
        <translation>the font of %1 questions made smaller (down to %2 pt)</translation>
    </message>
    <message>
        <source>把列数设为 %1</source>
        <translation>set the columns to %1</translation>
    </message>
    <message>
        <source>把字号设为 %1</source>
        <translation>set the font size to %1</translation>
    </message>
    <message>
        <source>题目过长: %1; 可减少运算符或%2</source>
        <translation>Questions too long: %1; reduce the operators or %2</translation>
    </message>
    <message>
        <source>印卷号</source>
        <translation>Print code</translation>
    </message>
    <message>
        <source>在每页页脚左边印卷号, 凭卷号可以重出这一份</source>
        <translation>Print the sheet code on the left of every footer; the code makes the sheet again</translation>
    </message>
    <message>
        <source>班级</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>班级: 为全班出卷, 按份数或名单, 每份题目不同</source>
        <translation>Class: sheets for a whole class, by number or by names, each with other questions</translation>
    </message>
    <message>
        <source>名字太长, 已缩短: %1</source>
        <translation>Names too long, shortened: %1</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::QuestionTypeDialog</name>
    <message>
        <source>在 %1 次尝试中只找到 %2 道符合条件的不同题目,要求的是 %3 道。</source>
        <translation>Only %2 different questions meeting the conditions turned up in %1 attempts; %3 were asked for.</translation>
    </message>
</context>
<context>
    <name>ClassSet</name>
    <message>
        <source>卷号 &quot;%1&quot; 无效: 应为 %2 个字母或数字</source>
        <translation>Sheet code &quot;%1&quot; is not valid: it has %2 letters and digits</translation>
    </message>
    <message>
        <source>卷号与题目设置不符</source>
        <translation>The sheet code does not match the question settings</translation>
    </message>
    <message>
        <source>名单第 %1 行不是有效的 UTF-8 文本 (请把名单存为 UTF-8)</source>
        <translation>Line %1 of the class list is not valid UTF-8 text (save the list as UTF-8)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>一个班的练习卷: V 份 (1 到 %1), 每份题型和题数相同, 题目不同;
每页页脚左边印卷号</source>
        <translation>A class set: V sheets (1 to %1), each with the same types and counts but other questions;
every page carries its sheet code on the left of the footer</translation>
    </message>
    <message>
        <source>按名单出卷, 每个名字一份, 名字印在 &quot;姓名:&quot; 后面; 名单是 UTF-8 文本,
每行一个名字 (空行不算), 也可以是 CSV 文件 (取第一列);
-o 的文件名含 {name} 或 {n} 时每份写一个文件, 如 -o '三年级二班/{name}.pdf'</source>
        <translation>One sheet for every name of the list, the name printed after &quot;Name:&quot;; the list is UTF-8 text,
one name a line (blank lines skipped), or a CSV file (its first column);
an -o name holding {name} or {n} writes one file a sheet, e.g. -o 'class-3b/{name}.pdf'</translation>
    </message>
    <message>
        <source>名单</source>
        <translation>LIST</translation>
    </message>
    <message>
        <source>卷号</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>按卷号重出那一份练习卷; 题目设置须与出卷时相同</source>
        <translation>Make the sheet of that code again; the question settings must be those it was made with</translation>
    </message>
    <message>
        <source>单份练习卷也在页脚印卷号</source>
        <translation>Print the sheet code on a single sheet too</translation>
    </message>
    <message>
        <source>选项 --copies 和 --roster 只能选一个</source>
        <translation>Only one of --copies and --roster can be given</translation>
    </message>
    <message>
        <source>--copies 的份数</source>
        <translation>The number of sheets of --copies </translation>
    </message>
    <message>
        <source>--roster 的文件名为空</source>
        <translation>The file name of --roster is empty</translation>
    </message>
    <message>
        <source>选项 %1 不能与 --code 一起使用</source>
        <translation>Option %1 cannot be used with --code</translation>
    </message>
    <message>
        <source>文件名中的 {name} 和 {n} 只用于 --copies 或 --roster</source>
        <translation>{name} and {n} in the file name are only for --copies or --roster</translation>
    </message>
    <message>
        <source>文件名中的 {name} 只用于 --roster</source>
        <translation>{name} in the file name is only for --roster</translation>
    </message>
    <message>
        <source>无法读取名单文件 &quot;%1&quot;: %2</source>
        <translation>Cannot read the class list &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>名单文件 &quot;%1&quot; 中没有名字</source>
        <translation>The class list &quot;%1&quot; holds no names</translation>
    </message>
    <message>
        <source>名单文件 &quot;%1&quot; 中有 %2 个名字, 一次最多 %3 个</source>
        <translation>The class list &quot;%1&quot; holds %2 names, at most %3 at a time</translation>
    </message>
    <message>
        <source>第 %1 份和第 %2 份的文件名相同: &quot;%3&quot;</source>
        <translation>Sheets %1 and %2 have the same file name: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>无法排版工作表, 未写入文件 %1</source>
        <translation>Cannot lay out the worksheet; nothing written to %1</translation>
    </message>
    <message>
        <source>%1 份共 %2 道题, 一次最多 %3 道</source>
        <translation>%1 sheets hold %2 questions, at most %3 at a time</translation>
    </message>
    <message>
        <source>第 %1 份: </source>
        <translation>Sheet %1: </translation>
    </message>
    <message>
        <source>numerelle: 名字太长, 已缩短: %1
</source>
        <translation>numerelle: name too long, shortened: %1
</translation>
    </message>
    <message>
        <source>, 卷号 %1</source>
        <translation>, sheet code %1</translation>
    </message>
    <message>
        <source>, 已写入 %1 个文件 %2</source>
        <translation>, %1 files written: %2</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::ClassSetDialog</name>
    <message>
        <source>班级</source>
        <translation>Class</translation>
    </message>
    <message>
        <source> 份</source>
        <translation> sheets</translation>
    </message>
    <message>
        <source>每行一个名字; 可从表格粘贴一列</source>
        <translation>One name a line; a column pasted from a spreadsheet will do</translation>
    </message>
    <message>
        <source>从文件载入…</source>
        <translation>Load from a file…</translation>
    </message>
    <message>
        <source>印卷号</source>
        <translation>Print code</translation>
    </message>
    <message>
        <source>单份练习卷也在页脚印卷号; 多份时总是印</source>
        <translation>Print the sheet code on a single sheet too; a set always carries it</translation>
    </message>
    <message>
        <source>份数:</source>
        <translation>Sheets:</translation>
    </message>
    <message>
        <source>名单:</source>
        <translation>Names:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>载入名单</source>
        <translation>Load a class list</translation>
    </message>
    <message>
        <source>名单 (*.txt *.csv);;所有文件 (*)</source>
        <translation>Class lists (*.txt *.csv);;All files (*)</translation>
    </message>
    <message>
        <source>无法读取名单文件“%1”：%2</source>
        <translation>Cannot read the class list “%1”: %2</translation>
    </message>
    <message>
        <source>没有名单时按份数出卷</source>
        <translation>Without names, the number of sheets is used</translation>
    </message>
    <message>
        <source>%1 个名字, 只用前 %2 个</source>
        <translation>%1 names, only the first %2 are used</translation>
    </message>
    <message>
        <source>%1 个名字, 每人一份</source>
        <translation>%1 names, one sheet each</translation>
    </message>
</context>
</TS>
