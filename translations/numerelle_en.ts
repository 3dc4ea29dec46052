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
        <source>卷号 &quot;%1&quot; 无效: 不能有 “%2”, 卷号只用数字 2–9 和字母 A–Z (不含 I、L、O)</source>
        <translation>Sheet code &quot;%1&quot; is not valid: it cannot hold “%2”; sheet codes use only the digits 2–9 and the letters A–Z (without I, L and O)</translation>
    </message>
    <message>
        <source>名单第 %1 行既不是 UTF-8 也不是 GBK 文本 (请把名单存为 UTF-8)</source>
        <translation>Line %1 of the class list is neither UTF-8 nor GBK text (save the list as UTF-8)</translation>
    </message>
    <message>
        <source>名单第 %1 行有乱码 “�”, 请先在名单里改正这个名字</source>
        <translation>Line %1 of the class list holds the broken character “�”: correct that name in the list first</translation>
    </message>
    <message>
        <source>名单文件大于 %1 MB, 不像是一个班的名单</source>
        <translation>The class list file is larger than %1 MB, far more than any class</translation>
    </message>
    <message>
        <source>名单里的名字多于 %1 个, 不像是一个班的名单</source>
        <translation>The class list holds more than %1 names, far more than any class</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>numerelle: 无法写入标准输出
</source>
        <translation>numerelle: cannot write to standard output
</translation>
    </message>
    <message>
        <source>文件名不是有效的 UTF-8 文本: &quot;%1&quot;</source>
        <translation>The file name is not valid UTF-8 text: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 的文件名不是有效的 UTF-8 文本: &quot;%2&quot;</source>
        <translation>The file name of %1 is not valid UTF-8 text: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 的方案名不是有效的 UTF-8 文本: &quot;%2&quot;</source>
        <translation>The preset name of %1 is not valid UTF-8 text: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--font 的字体名不是有效的 UTF-8 文本: &quot;%1&quot;</source>
        <translation>The font name of --font is not valid UTF-8 text: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>在 %1 次尝试中只找到 %2 道符合条件的不同题目, 要求的是 %3 道</source>
        <translation>Only %2 different acceptable questions were found in %1 attempts; %3 were asked for</translation>
    </message>
    <message>
        <source>; 没有写入文件 (加 --allow-short 则照样写入)</source>
        <translation>; no file written (add --allow-short to write it anyway)</translation>
    </message>
    <message>
        <source>内存不足, 无法完成这份练习 (请减少题量)</source>
        <translation>Out of memory, cannot finish this worksheet (please ask for fewer questions)</translation>
    </message>
    <message>
        <source>约 %1</source>
        <translation>about %1</translation>
    </message>
    <message>
        <source> (用 --help 查看用法)</source>
        <translation> (see --help for the usage)</translation>
    </message>
    <message>
        <source>选项 %1 不带参数</source>
        <translation>Option %1 takes no value</translation>
    </message>
    <message>
        <source> (请用半角数字 0-9, 不要用全角数字)</source>
        <translation> (use the ASCII digits 0-9, not full-width digits)</translation>
    </message>
    <message>
        <source> (请用半角逗号 &quot;,&quot; 分隔, 不要用全角逗号)</source>
        <translation> (separate with the ASCII comma &quot;,&quot;, not the full-width comma)</translation>
    </message>
    <message>
        <source>%1应为 %2 到 %3 的整数, 而不是 &quot;%4&quot;%5</source>
        <translation>%1 must be a whole number from %2 to %3, not &quot;%4&quot;%5</translation>
    </message>
    <message>
        <source>--simple 的参数 &quot;%1&quot; 应为 题型=题数%2</source>
        <translation>The value &quot;%1&quot; of --simple must be TYPE=COUNT%2</translation>
    </message>
    <message>
        <source>题型 &quot;%1&quot; 无效, 应为 1 到 %2%3</source>
        <translation>Exercise type &quot;%1&quot; is invalid; it must be 1 to %2%3</translation>
    </message>
    <message>
        <source>题型 %1 重复出现</source>
        <translation>Exercise type %1 is given twice</translation>
    </message>
    <message>
        <source>--simple 题型 %1 的题数</source>
        <translation>The count of exercise type %1 of --simple</translation>
    </message>
    <message>
        <source>第 %1 条规则: </source>
        <translation>Rule %1: </translation>
    </message>
    <message>
        <source>种子 &quot;%1&quot; 无效, 应为 0 到 4294967295 的整数%2</source>
        <translation>Seed &quot;%1&quot; is invalid; it must be a whole number from 0 to 4294967295%2</translation>
    </message>
    <message>
        <source>-o/--output 的文件名为空</source>
        <translation>The file name of -o/--output is empty</translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 的扩展名应为 %2 或 %3</source>
        <translation>The extension of file &quot;%1&quot; must be %2 or %3</translation>
    </message>
    <message>
        <source>选项 %1 和 %2 只能选一个</source>
        <translation>Only one of %1 and %2 can be given</translation>
    </message>
    <message>
        <source>选项 %1 不能与 %2 一起使用</source>
        <translation>Option %1 cannot be used with %2</translation>
    </message>
    <message>
        <source>选项 %1 只用于 %2</source>
        <translation>Option %1 is used only with %2</translation>
    </message>
    <message>
        <source>简单模式: 题型 T (1 到 %1) 出 N 道题; 未列出的题型不出题;
各题型合计最多 %2 道</source>
        <translation>Simple mode: N questions of exercise type T (1 to %1); types not
listed get none; at most %2 questions over all types</translation>
    </message>
    <message>
        <source>规则</source>
        <translation>RULE</translation>
    </message>
    <message>
        <source>自定义题: 按规则出题, 规则的写法见下文 &quot;自定义规则&quot;;
可给多次, 也可与 --simple 同用: 先出简单题, 再按给出的顺序
出各条规则的题, 然后打乱和对齐</source>
        <translation>Custom questions made by a rule, written as shown under &quot;Custom rules&quot;
below; may be given several times, and with --simple: first the simple
questions, then those of each rule in the order given, then shuffled
and aligned</translation>
    </message>
    <message>
        <source>不出题, 只数出每条 --custom 规则能出多少道不同的题:
每条一行, 题数、制表符、规则; 约一秒数不完时是抽样估计 &quot;约 …&quot;</source>
        <translation>Make no questions; only count how many different questions each
--custom rule allows: one line each, the count, a tab, the rule; an
estimate &quot;about …&quot; from a sample when counting takes over a second</translation>
    </message>
    <message>
        <source>高级模式: 出 N 道四则运算题 (0 到 %1)</source>
        <translation>Advanced mode: N questions of the four operations (0 to %1)</translation>
    </message>
    <message>
        <source>每题的运算符数量 (%1 到 %2, 默认 %3)</source>
        <translation>Operators per question (%1 to %2, default %3)</translation>
    </message>
    <message>
        <source>每题的括号对数, 每题正好这么多对 (0 到 %1, 默认 %2;
运算符少时上限更低, 如 %3 个运算符最多 %4 对, %5 个最多 %6 对;
对数多时可出的题量也有限, 超过时报错并说明能出多少道)</source>
        <translation>Pairs of brackets, exactly this many in every question (0 to %1,
default %2; fewer operators allow fewer, e.g. %3 operators at most %4
pairs, %5 at most %6; many pairs also limit how many questions can be
made: beyond that an error says how many)</translation>
    </message>
    <message>
        <source>最大数限制 (1 到 %1, 默认 %2)</source>
        <translation>Largest number (1 to %1, default %2)</translation>
    </message>
    <message>
        <source>允许答案为负数 (默认答案必须 &gt;= 0)</source>
        <translation>Allow negative answers (by default answers must be &gt;= 0)</translation>
    </message>
    <message>
        <source>答案必须 &gt;= 1 (默认不限)</source>
        <translation>Answers must be &gt;= 1 (no limit by default)</translation>
    </message>
    <message>
        <source>答案必须是整数 (默认不限)</source>
        <translation>Answers must be whole numbers (no limit by default)</translation>
    </message>
    <message>
        <source>符合条件的不同题目不够时照样写入文件 (默认: 不写文件, 退出状态 2)</source>
        <translation>Write the file even when there are too few different acceptable
questions (default: no file, exit status 2)</translation>
    </message>
    <message>
        <source>随机数种子 (0 到 4294967295, 默认取自时钟); 同一种子出同一份题;
写文件时摘要行给出所用的种子</source>
        <translation>Random seed (0 to 4294967295, from the clock by default); the same seed
makes the same questions; when a file is written the summary line names
the seed used</translation>
    </message>
    <message>
        <source>允许重复题目 (默认避免重复; 简单模式在题库量以内;
自定义题也不重复卷上其他的题; 允许时可以比不同的题多)</source>
        <translation>Allow repeated questions (avoided by default; in simple mode within the
bank size; custom questions repeat none on the sheet either, and when allowed
may outnumber the different ones)</translation>
    </message>
    <message>
        <source>不打乱顺序 (默认打乱; 不打乱时简单模式按题型顺序, 高级模式按出题顺序)</source>
        <translation>Do not shuffle (shuffled by default; unshuffled, simple mode keeps the
order of the types, advanced mode the order the questions were made)</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>把练习卷写入文件, 格式由扩展名决定: %1
(其他扩展名算用法错误); 已有的同名文件只在写成功后才被替换</source>
        <translation>Write the worksheet to a file in the format of its extension: %1
(any other extension is a usage error); an existing file is replaced
only once writing succeeded</translation>
    </message>
    <message>
        <source>在题目页之后附上答案页: 每题后写出答案, 如 12+7=19,
有余数的除法写成 商……余, 如 25÷10=2……5</source>
        <translation>Add the answer pages after the question pages: each question with
its answer, e.g. 12+7=19, divisions with a remainder as
quotient……remainder, e.g. 25÷10=2……5</translation>
    </message>
    <message>
        <source>只写答案页, 不写题目页 (用同一种子另存一份答案)
(--answers 和 --answers-only 只与 -o 一起使用, 只能选一个)</source>
        <translation>Write only the answer pages, not the question pages (to keep the answers
apart, with the same seed) (--answers and --answers-only go only with
-o, and only one of them)</translation>
    </message>
    <message>
        <source>与 --answers 同用: 一个班的练习卷, 答案页放在哪里。each 每份卷之后
(双面打印时答案在卷子背面), end 全部放在最后 (默认), 顺序与卷子相同;
每份写一个文件时, 答案总在各自的卷子之后。单份练习卷不受影响</source>
        <translation>With --answers: where a class set&apos;s answer pages go. each: after each sheet
(printed two-sided, a sheet&apos;s answers are on its back); end: all after the last
sheet (the default), in the sheets&apos; order; with a file a sheet, the answers always
follow their own sheet. A single sheet is not affected</translation>
    </message>
    <message>
        <source>列数, 即每行题数 (%1 到 %2, 默认 %3)</source>
        <translation>Columns, i.e. questions per row (%1 to %2, default %3)</translation>
    </message>
    <message>
        <source>题目字号, 单位为磅 (%1 到 %2, 默认 %3)</source>
        <translation>Font size of the questions in points (%1 to %2, default %3)</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>FONT</translation>
    </message>
    <message>
        <source>题目字体 (默认 &quot;%1&quot;); 须是已安装的字体
(fc-list : family 可列出), 或 黑体, 宋体</source>
        <translation>Font of the questions (default &quot;%1&quot;); an installed font
(fc-list : family lists them), or 黑体, 宋体</translation>
    </message>
    <message>
        <source>行距 (%1 到 %2, 默认 %3): K 为正时相当于按 K 次 &quot;行距&quot; 加号,
为负时相当于按 -K 次减号, 减到各行题目将要重叠为止; 每次 1.32 毫米</source>
        <translation>Row spacing (%1 to %2, default %3): a positive K is K clicks on the row
spacing&apos;s plus button, a negative K is -K clicks on its minus button,
down to where the rows would overlap; 1.32 mm per click</translation>
    </message>
    <message>
        <source>显示本帮助</source>
        <translation>Show this help</translation>
    </message>
    <message>
        <source>显示版本</source>
        <translation>Show the version</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>LANG</translation>
    </message>
    <message>
        <source>界面语言: zh (中文) 或 en (英文); 默认按系统的语言设置</source>
        <translation>Interface language: zh (Chinese) or en (English); by default from the
system&apos;s language settings</translation>
    </message>
    <message>
        <source>--lang 的参数应为 zh 或 en, 而不是 &quot;%1&quot;</source>
        <translation>The value of --lang must be zh or en, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--answers-at 的参数应为 each 或 end, 而不是 &quot;%1&quot;</source>
        <translation>The value of --answers-at must be each or end, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>选项 %1 重复出现</source>
        <translation>Option %1 is given twice</translation>
    </message>
    <message>
        <source>只能选择一种出题模式</source>
        <translation>Only one question mode can be chosen</translation>
    </message>
    <message>
        <source>--advanced 的题量</source>
        <translation>The question count of --advanced</translation>
    </message>
    <message>
        <source>--operators 的运算符数量</source>
        <translation>The number of operators of --operators</translation>
    </message>
    <message>
        <source>--pairs 的括号对数</source>
        <translation>The number of bracket pairs of --pairs</translation>
    </message>
    <message>
        <source>--max 的最大数</source>
        <translation>The largest number of --max</translation>
    </message>
    <message>
        <source>--columns 的列数</source>
        <translation>The number of columns of --columns</translation>
    </message>
    <message>
        <source>--font-size 的字号</source>
        <translation>The font size of --font-size</translation>
    </message>
    <message>
        <source>--font 的字体名为空</source>
        <translation>The font name of --font is empty</translation>
    </message>
    <message>
        <source>--row-spacing 的行距</source>
        <translation>The row spacing of --row-spacing</translation>
    </message>
    <message>
        <source>多余的参数 &quot;%1&quot;%2</source>
        <translation>Unexpected argument &quot;%1&quot;%2</translation>
    </message>
    <message>
        <source>缺少出题模式 --simple, --custom 或 --advanced</source>
        <translation>A question mode is missing: --simple, --custom or --advanced</translation>
    </message>
    <message>
        <source>出题选项:
</source>
        <translation>Question options:
</translation>
    </message>
    <message>
        <source>
输出选项:
</source>
        <translation>
Output options:
</translation>
    </message>
    <message>
        <source>
其他:
</source>
        <translation>
Other:
</translation>
    </message>
    <message>
        <source>
退出状态: 0 成功; 2 用法或输入有误 (什么都不写, 已有文件保持原样);
          1 写入失败 (提示文件名和原因, 已有文件保持原样)

题型:
</source>
        <translation>
Exit status: 0 success; 2 usage or input error (nothing written, existing files unchanged);
             1 writing failed (the file name and the reason are given, existing files unchanged)

Exercise types:
</translation>
    </message>
    <message>
        <source>
自定义规则 (--custom 的参数): 用空格分隔的若干项 键=值, 整条规则放在引号里:
  n=N                    出多少道题 (0 到 1000000; 0 道的规则不出题, 也不妨碍别的题)
  form=算式              字母 a, b, c, d 按这个顺序各用一次 (两到四个), 用 + - * /
                         (也可写 × ÷) 连接, 可加括号: a+b, a-b-c, a*b+c, (a+b)*c, a/b;
                         先乘除后加减, 同级从左到右; 括号最多套 100 层
  a=最小..最大[/步长]    运算数 a 的取值 (0 到 99999, 默认 1..9; /10 为整十, 如 a=10..90/10);
                         b, c, d 同样; 也可写成 10-99、10~99 或 10到99
  answer=最小..最大      结果的范围, 两端都可省略 (默认 0.., 不设上限)
  carry=must|some|never|any
                         加法进位: 每个加法步骤都进位 / 至少一步进位 / 都不进位 /
                         不限 (默认 any)
  borrow=must|some|never|any
                         减法退位: 每个减法步骤都退位 / 至少一步退位 / 都不退位 /
                         不限 (默认 any)
  remainder=must|never|any
                         只用于 a/b: 必须有余数 / 不能有余数 / 不限 (默认 never)
  trivial=yes|no         no 时不出含 0 (商为 0 也不出)、乘除以 1、相同的数相减的题 (默认 yes)
  blank=answer|operand|mixed|compare
                         填结果 7+5= / 填运算数 7+□=12 / 两种都有 / 比大小 7+5○13
                         (默认 answer); 空位都只有一个正确答案 (不出 0×□=0 这样的题),
                         比大小时 ○ 后的数也在结果的范围内
  每一步的结果都必须是不小于 0 的整数, 除法须除尽 (a/b 带 remainder=must 或 any 时除外)。
  出题前先数出规则能出多少道不同的题; 不够时 (未加 --allow-repeats) 什么都不出,
  退出状态 2, 并说明有多少道、要改哪项设置。数时只查还可能符合规则的取值, 所以结果范围窄的
  规则, 运算数的范围再大也数得准; 约一秒查不完的才用抽样估计 (&quot;约 …&quot;), 只能随机抽题:
  预计要试 3 亿次以上才抽得出 n 道时什么都不出, 并说明最多能出约多少道。

例:
  numerelle --simple 1=20,13=30 --seed 42              50 道题写到标准输出
  numerelle --simple 6=25,7=25,8=25,9=25 --seed 7 -o 口算.pdf
                                                        20 以内加减法 100 道, 存为 PDF;
                                                        再用同一种子, 得到同一份题
  numerelle --advanced 50 --operators 3 --max 20 --integer -o 混合运算.xls
                                                        答案为整数的高级题, 存为 XLS
  numerelle --simple 13=60 -o 乘法.rtf --columns 4 --font-size 20 --font 宋体 --row-spacing 3
  numerelle --simple 16=60 --seed 9 -o 除法.pdf
  numerelle --simple 16=60 --seed 9 -o 除法答案.pdf --answers-only
                                                        同一份题和它的答案, 分存两个文件
  numerelle --custom &apos;n=30 form=a+b a=10..99 b=10..99 answer=..100 carry=must&apos;
                                                        两位数进位加法, 和不超过 100
  numerelle --custom &apos;n=30 form=a-b a=0..20 b=0..20 borrow=never&apos;
                                                        20 以内不退位减法
  numerelle --custom &apos;n=30 form=a+b+c a=1..9 b=1..9 c=1..9 carry=some&apos;
                                                        连加, 至少一步进位, 如 8+5+3
  numerelle --custom &apos;n=30 form=a*b a=1..9 b=1..9 blank=operand&apos;
                                                        乘法口诀填空, 如 3×□=12
  numerelle --custom &apos;n=30 form=a/b a=10..99 b=2..9 remainder=must&apos;
                                                        有余数的除法, 如 47÷5=
  numerelle --custom &apos;n=30 form=a+b a=0..20 b=0..20 answer=..20 blank=compare&apos;
                                                        20 以内比大小, 如 7+5○13
  numerelle --custom &apos;n=60 form=a*b a=2..9 b=2..9&apos; --count-only
                                                        数一数这条规则能出多少道不同的题
  numerelle --simple 13=20 --custom &apos;n=20 form=a+b a=10..99 b=1..9 carry=must&apos; -o 练习.pdf --answers
                                                        乘法口诀和进位加法出在一份卷上, 附答案
</source>
        <translation>
Custom rules (the value of --custom): items key=value separated by blanks, the whole rule in quotes:
  n=N                    how many questions (0 to 1000000; a rule of 0 makes none and holds up no other)
  form=FORM              the letters a, b, c, d, each once and in this order (two to four), joined
                         by + - * / (or × ÷), with brackets if wanted: a+b, a-b-c, a*b+c, (a+b)*c, a/b;
                         multiplication and division first, left to right within a rank;
                         brackets nest at most 100 deep
  a=MIN..MAX[/STEP]      the values of operand a (0 to 99999, default 1..9; /10 for whole tens,
                         e.g. a=10..90/10); b, c, d likewise; 10-99 and 10~99 also mean 10..99
  answer=MIN..MAX        the range of the result, either end may be left out (default 0.., no upper limit)
  carry=must|some|never|any
                         addition: every addition step carries / at least one does / none does /
                         either (default any)
  borrow=must|some|never|any
                         subtraction: every subtraction step borrows / at least one does / none does /
                         either (default any)
  remainder=must|never|any
                         only for a/b: must leave a remainder / must not / either (default never)
  trivial=yes|no         no: no questions with 0 (nor with a quotient of 0), times or divided by 1,
                         or a number minus itself (default yes)
  blank=answer|operand|mixed|compare
                         fill in the result 7+5= / an operand 7+□=12 / both kinds / compare 7+5○13
                         (default answer); a blank always has one right answer (never 0×□=0),
                         and the number after ○ lies in the answer range too
  Every step must give a whole number not below 0, and divisions must come out even (except a/b
  with remainder=must or any). Before making questions the rule&apos;s different questions are
  counted; when there are too few (without --allow-repeats) nothing is made, the exit status
  is 2, and the message says how many there are and which setting to change. Counting looks
  only at the values that can still fit the rule, so a narrow answer range is counted exactly
  however wide the operands&apos; ranges; only what takes more than about a second is estimated
  from a sample (&quot;about …&quot;) and drawn at random: when n questions would take more than
  3×10^8 tries, nothing is made and the message says about how many can be.

Examples:
  numerelle --simple 1=20,13=30 --seed 42              50 questions to standard output
  numerelle --simple 6=25,7=25,8=25,9=25 --seed 7 -o sums.pdf
                                                        100 additions and subtractions to 20, as PDF;
                                                        the same seed again gives the same questions
  numerelle --advanced 50 --operators 3 --max 20 --integer -o mixed.xls
                                                        advanced questions with whole answers, as XLS
  numerelle --simple 13=60 -o times.rtf --columns 4 --font-size 20 --font 宋体 --row-spacing 3
  numerelle --simple 16=60 --seed 9 -o division.pdf
  numerelle --simple 16=60 --seed 9 -o division-answers.pdf --answers-only
                                                        the same questions and their answers, in two files
  numerelle --custom &apos;n=30 form=a+b a=10..99 b=10..99 answer=..100 carry=must&apos;
                                                        two-digit additions with carrying, sums to 100
  numerelle --custom &apos;n=30 form=a-b a=0..20 b=0..20 borrow=never&apos;
                                                        subtractions to 20 without borrowing
  numerelle --custom &apos;n=30 form=a+b+c a=1..9 b=1..9 c=1..9 carry=some&apos;
                                                        sums of three with at least one carry, e.g. 8+5+3
  numerelle --custom &apos;n=30 form=a*b a=1..9 b=1..9 blank=operand&apos;
                                                        times tables with a blank, e.g. 3×□=12
  numerelle --custom &apos;n=30 form=a/b a=10..99 b=2..9 remainder=must&apos;
                                                        divisions with a remainder, e.g. 47÷5=
  numerelle --custom &apos;n=30 form=a+b a=0..20 b=0..20 answer=..20 blank=compare&apos;
                                                        comparisons to 20, e.g. 7+5○13
  numerelle --custom &apos;n=60 form=a*b a=2..9 b=2..9&apos; --count-only
                                                        count the different questions of this rule
  numerelle --simple 13=20 --custom &apos;n=20 form=a+b a=10..99 b=1..9 carry=must&apos; -o practice.pdf --answers
                                                        times tables and carrying additions on one
                                                        worksheet, with answers
</translation>
    </message>
    <message>
        <source>字体 &quot;%1&quot; 未安装 (fc-list : family 可列出已安装的字体)</source>
        <translation>Font &quot;%1&quot; is not installed (fc-list : family lists the installed fonts)</translation>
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
        <source>题目过长: %1; 可%2用 %3</source>
        <translation>Questions too long: %1; you can %2use %3</translation>
    </message>
    <message>
        <source>题目过长: %1; 可减少运算符</source>
        <translation>Questions too long: %1; you can use fewer operators</translation>
    </message>
    <message>
        <source>题目过长: %1</source>
        <translation>Questions too long: %1</translation>
    </message>
    <message>
        <source>减少运算符或</source>
        <translation>use fewer operators or </translation>
    </message>
    <message>
        <source>没有出任何题目, 未写入文件 %1</source>
        <translation>No questions were made; file %1 not written</translation>
    </message>
    <message>
        <source>--row-spacing 的参数 &quot;%1&quot; 无效: 字号 %2 磅时应为 %3 到 %4 的整数, 再小各行题目就会重叠</source>
        <translation>The value &quot;%1&quot; of --row-spacing is invalid: at font size %2 pt it must be a whole number from %3 to %4; any less and the rows would overlap</translation>
    </message>
    <message>
        <source>无法排版工作表, 未写入文件 %1</source>
        <translation>Cannot lay out the worksheet; file %1 not written</translation>
    </message>
    <message>
        <source>numerelle: 方案已保存到 %1
</source>
        <translation>numerelle: preset saved to %1
</translation>
    </message>
    <message>
        <source>方案</source>
        <translation>PRESET</translation>
    </message>
    <message>
        <source>排版选项 (只与 -o 或 --save-preset 一起使用, 默认值与窗口相同):
</source>
        <translation>Layout options (only with -o or --save-preset; the defaults are the window&apos;s):
</translation>
    </message>
    <message>
        <source>
方案选项 (方案存放在配置文件夹的 numerelle/presets 里, 每个方案一个文件):
</source>
        <translation>
Preset options (presets are kept in numerelle/presets in the configuration folder, one file per preset):
</translation>
    </message>
    <message>
        <source>用法: numerelle --simple 题型=题数[,题型=题数...] [--seed 种子] [--allow-repeats] [--no-shuffle]
                [-o 文件 [--answers | --answers-only] [排版选项]]
      numerelle --custom 规则 [--custom 规则...] [--simple 题型=题数[,题型=题数...]]
                [--seed 种子] [--allow-repeats] [--no-shuffle]
                [-o 文件 [--answers | --answers-only] [排版选项]]
      numerelle --custom 规则 [--custom 规则...] --count-only
      numerelle --advanced 题量 [--operators A] [--pairs P] [--max M] [--allow-negative]
                [--at-least-one] [--integer] [--seed 种子] [--allow-repeats] [--no-shuffle]
                [-o 文件 [--answers | --answers-only] [排版选项]]
      numerelle --preset 方案 [上面的任何选项] [--save-preset 方案]
      numerelle [上面的任何选项] --save-preset 方案
      numerelle --help | --version
      numerelle                      (不带参数: 打开窗口)

按简单模式、高级模式或自定义规则出题。不带 -o 时把排好的题目逐行 (UTF-8) 写到标准输出;
带 -o 时按窗口的方式排版成 A4 练习卷, 写入文件, 并在标准错误输出一行总题量、总页数和种子。
两种用法都不需要图形显示。

</source>
        <translation>Usage: numerelle --simple TYPE=COUNT[,TYPE=COUNT...] [--seed SEED] [--allow-repeats] [--no-shuffle]
                [-o FILE [--answers | --answers-only] [layout options]]
       numerelle --custom RULE [--custom RULE...] [--simple TYPE=COUNT[,TYPE=COUNT...]]
                [--seed SEED] [--allow-repeats] [--no-shuffle]
                [-o FILE [--answers | --answers-only] [layout options]]
       numerelle --custom RULE [--custom RULE...] --count-only
       numerelle --advanced COUNT [--operators A] [--pairs P] [--max M] [--allow-negative]
                [--at-least-one] [--integer] [--seed SEED] [--allow-repeats] [--no-shuffle]
                [-o FILE [--answers | --answers-only] [layout options]]
       numerelle --preset PRESET [any option above] [--save-preset PRESET]
       numerelle [any option above] --save-preset PRESET
       numerelle --help | --version
       numerelle                      (no arguments: open the window)

Makes questions in simple mode, advanced mode or by custom rules. Without -o the aligned
questions are written line by line (UTF-8) to standard output; with -o they are laid out as
A4 worksheets the way the window does, written to the file, and one line with the totals and
the seed goes to standard error. Neither needs a graphical display.

</translation>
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
        <source>numerelle: 名单文件 &quot;%1&quot; 按 GBK 编码读取
</source>
        <translation>numerelle: the class list &quot;%1&quot; was read as GBK
</translation>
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
    <message>
        <source>一个班的练习卷: V 份 (1 到 %1), 每份题型和题数相同, 题目不同;
每页页脚左边印卷号</source>
        <translation>A class set: V sheets (1 to %1), each with the same types and counts but other questions;
every page carries its sheet code on the left of the footer</translation>
    </message>
    <message>
        <source>名单</source>
        <translation>LIST</translation>
    </message>
    <message>
        <source>按名单出卷, 每个名字一份, 名字印在 &quot;姓名:&quot; 后面; 名单是 UTF-8 或 GBK 文本,
每行一个名字 (空行不算), 也可以是 CSV 文件 (取第一列);
-o 的文件名含 {name} 或 {n} 时每份写一个文件, 如 -o &apos;三年级二班/{name}.pdf&apos;</source>
        <translation>One sheet for every name of the list, the name printed after &quot;Name:&quot;; the list is UTF-8 or GBK text,
one name a line (blank lines skipped), or a CSV file (its first column);
an -o name holding {name} or {n} writes one file a sheet, e.g. -o &apos;class-3b/{name}.pdf&apos;</translation>
    </message>
    <message>
        <source>卷号</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>按卷号重出那一份练习卷; 题目设置须与出卷时相同 (规则只看意思, 不看写法)</source>
        <translation>Make the sheet of that code again; the question settings must be those it was made with
(a rule counts by its meaning, not its spelling)</translation>
    </message>
    <message>
        <source>单份练习卷也在页脚印卷号</source>
        <translation>Print the sheet code on a single sheet too</translation>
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
        <source>--roster 的文件名不是有效的 UTF-8 文本: &quot;%1&quot;</source>
        <translation>The file name of --roster is not valid UTF-8 text: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>规则里有无法识别的字节 %1 (规则须是 UTF-8 文本)</source>
        <translation>The rule holds the unreadable byte %1 (rules must be UTF-8 text)</translation>
    </message>
    <message>
        <source>卷号里有无法识别的字节 %1</source>
        <translation>The sheet code holds the unreadable byte %1</translation>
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
        <source>%1, 种子 %2</source>
        <translation>%1, seed %2</translation>
    </message>
    <message>
        <source>, 已写入 %1</source>
        <translation>, written to %1</translation>
    </message>
    <message>
        <source>找不到 numerelle 程序文件所在的文件夹 (%1), 无法打开窗口或写入文件</source>
        <translation>cannot find the folder of numerelle&apos;s program file (%1), so no window can open and no file can be written</translation>
    </message>
    <message>
        <source>无法启动打开窗口和写入文件的 %1 (%2); 安装不完整, 请重新安装 numerelle</source>
        <translation>cannot start %1, which opens the window and writes files (%2); the installation is incomplete: reinstall numerelle</translation>
    </message>
    <message>
        <source>从保存的方案出题: 方案里的题型、题数、选项、排版和班级都照用, 同时给出的
选项优先; 没有给出出题模式时按方案保存时的页出题。方案可以是
窗口&quot;题型选择&quot;里保存的名字, 也可以是一个方案文件 (路径或 .json 文件名)</source>
        <translation>Make questions from a saved preset: its types, counts, options, layout and class are used,
options given as well take precedence; without a mode, the page the preset was saved on
is used. A name saved in the window, or a preset file (a path or a .json name)</translation>
    </message>
    <message>
        <source>把这条命令的设置 (与 --preset 同用时以它为基础) 保存为方案, 同名的替换;
给出文件路径或 .json 文件名时写成该文件, 可以拷给别人。
命令行里没有出题模式 (--simple, --custom, --advanced) 也没有 -o 时只保存,
不出题; 排版选项和 --copies, --roster (存下名单里的名字), --print-code
这时不需要 -o。出题时等题目出好、写完才保存; 出题或写入失败时不保存,
原有的同名方案不变</source>
        <translation>Save this command&apos;s settings as a preset (based on --preset when given), replacing one
of the same name; a path or a .json name writes that file, to give to others.
Without a mode (--simple, --custom, --advanced) and without -o it only saves;
layout options and --copies, --roster (the names in the list are kept), --print-code
then need no -o. With a sheet it saves once the sheet is made and written; when that
fails nothing is saved and a preset of the same name stays as it was</translation>
    </message>
</context>
<context>
    <name>CustomQuestions</name>
    <message>
        <source>运算数的取值组合太多 (%1 种), 数不过来; 随机抽查 %2 种, 没有一种符合规则: 请缩小运算数的范围</source>
        <translation>Too many combinations of operand values (%1) to count them all; none of %2 drawn at random fits the rule: please narrow the operands&apos; ranges</translation>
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
        <source>与卷上其他题不重复的只有 %1 道, 要求 %2 道: 请放宽范围或允许重复</source>
        <translation>Only %1 questions are not already on the sheet, %2 were asked for: please widen the ranges or allow repeats</translation>
    </message>
    <message>
        <source>运算数的取值组合太多 (%1 种), 数不过来, 只能随机抽题: 符合规则的题估计约 %2 道, 抽出 %3 道太慢, 最多约 %4 道: 请减少题数或缩小运算数的范围</source>
        <translation>Too many combinations of operand values (%1) to count them all, so questions can only be drawn at random: about %2 questions are estimated to fit the rule; drawing %3 would take too long, at most about %4: please ask for fewer questions or narrow the operands&apos; ranges</translation>
    </message>
    <message>
        <source>估计值: 运算数的取值组合太多 (%1 种), 数不过来, 这是随机抽查 %2 种得出的; 只能随机抽题, 不重复时最多约 %3 道</source>
        <translation>An estimate: too many combinations of operand values (%1) to count them all, so it comes from %2 drawn at random; questions can only be drawn at random, at most about %3 without repeats</translation>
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
        <source>括号嵌套太深 (最多 %1 层)</source>
        <translation>brackets nested too deep (at most %1 levels)</translation>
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
        <source>应是 must、some、never 或 any</source>
        <translation>must be must, some, never or any</translation>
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
    <name>ExerciseType</name>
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
        <translation>★Add 3 numbers within 10</translation>
    </message>
    <message>
        <source>题(120)</source>
        <translation>Qs (120)</translation>
    </message>
    <message>
        <source>★10以内连减(3个数字)</source>
        <translation>★Subtract 3 numbers within 10</translation>
    </message>
    <message>
        <source>★10以内加减混合(3个数字)</source>
        <translation>★Mixed +/−, 3 numbers, to 10</translation>
    </message>
    <message>
        <source>题(615)</source>
        <translation>Qs (615)</translation>
    </message>
    <message>
        <source>★10- 20之间的加法(20内的进位加法)</source>
        <translation>★Addition 10-20 (carrying)</translation>
    </message>
    <message>
        <source>题(36)</source>
        <translation>Qs (36)</translation>
    </message>
    <message>
        <source>★10-20以内的减法(20内的退位减法)</source>
        <translation>★Subtraction 10-20 (borrowing)</translation>
    </message>
    <message>
        <source>★20内连加(排除0,3个数字)</source>
        <translation>★Add 3 numbers to 20 (no 0)</translation>
    </message>
    <message>
        <source>题(525)</source>
        <translation>Qs (525)</translation>
    </message>
    <message>
        <source>★20 内连减(排除0,3个数字)</source>
        <translation>★Subtract 3 numbers to 20 (no 0)</translation>
    </message>
    <message>
        <source>题(726)</source>
        <translation>Qs (726)</translation>
    </message>
    <message>
        <source>★20内加减混合运算(3个数字)</source>
        <translation>★Mixed +/−, 3 numbers, to 20</translation>
    </message>
    <message>
        <source>题(7588)</source>
        <translation>Qs (7588)</translation>
    </message>
    <message>
        <source>★20-100加法(数字在10以上)</source>
        <translation>★Addition 20-100 (over 10)</translation>
    </message>
    <message>
        <source>题(2628)</source>
        <translation>Qs (2628)</translation>
    </message>
    <message>
        <source>★20-100减法(数字在10以上)</source>
        <translation>★Subtraction 20-100 (over 10)</translation>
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
        <translation>★ 1-digit × 2-digit</translation>
    </message>
    <message>
        <source>题(162)</source>
        <translation>Qs (162)</translation>
    </message>
    <message>
        <source>★ 整除(答案为整数 最大数891)</source>
        <translation>★ Exact division (to 891)</translation>
    </message>
    <message>
        <source>题(3493)</source>
        <translation>Qs (3493)</translation>
    </message>
    <message>
        <source>★ 除法(答案有余数 最大数891)</source>
        <translation>★ Division, remainder (to 891)</translation>
    </message>
    <message>
        <source>题</source>
        <translation>Qs</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>查找范围：</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>文件名：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>保存类型：</source>
        <translation>Save as type:</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
        <source>已有同名的文件</source>
        <translation>a file of that name is in the way</translation>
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
        <source>文件系统拒绝为原有的文件留备份 (%1)</source>
        <translation>the file system refused to keep a backup of the existing file (%1)</translation>
    </message>
    <message>
        <source>文件系统拒绝给原有的文件改名 (%1)</source>
        <translation>the file system refused to rename the existing file (%1)</translation>
    </message>
    <message>
        <source>文件系统拒绝把新文件改成这个名字 (%1)</source>
        <translation>the file system refused to give the new file this name (%1)</translation>
    </message>
    <message>
        <source>写入已中断。</source>
        <translation>writing was interrupted</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>开始出题</source>
        <translation>New set</translation>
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
        <translation>Row spacing</translation>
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
    <message>
        <source>每行的题目列数</source>
        <translation>Questions in each row</translation>
    </message>
</context>
<context>
    <name>NoDisplay</name>
    <message>
        <source>DISPLAY 和 WAYLAND_DISPLAY 均未设置</source>
        <translation>neither DISPLAY nor WAYLAND_DISPLAY is set</translation>
    </message>
    <message>
        <source>无法连接到显示</source>
        <translation>the display cannot be reached</translation>
    </message>
    <message>
        <source>没有可用的图形显示 (%1), 无法打开窗口。
在命令行出题: numerelle --simple 1=20,13=30 &gt; 口算.txt  (详见 numerelle --help)</source>
        <translation>no graphical display (%1), so the window cannot be opened.
To make questions on the command line: numerelle --simple 1=20,13=30 &gt; sums.txt  (see numerelle --help)</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>应为 true 或 false</source>
        <translation>must be true or false</translation>
    </message>
    <message>
        <source>应为 %1 到 %2 的整数</source>
        <translation>must be a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>应为文字或整数</source>
        <translation>must be a text or a whole number</translation>
    </message>
    <message>
        <source>应为 %1 之一</source>
        <translation>must be one of %1</translation>
    </message>
    <message>
        <source>“%1”%2。</source>
        <translation>&quot;%1&quot; %2.</translation>
    </message>
    <message>
        <source>“%1”应为一组设置。</source>
        <translation>&quot;%1&quot; must be a group of settings.</translation>
    </message>
    <message>
        <source>文件是空的。</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>文件内容不完整, 可能没有保存完。</source>
        <translation>The file is incomplete; it may not have been saved to the end.</translation>
    </message>
    <message>
        <source>一组设置没有正确结束, 可能少了逗号或 }</source>
        <translation>a group of settings does not end properly; a comma or } may be missing</translation>
    </message>
    <message>
        <source>名称后面少了冒号</source>
        <translation>a colon is missing after a name</translation>
    </message>
    <message>
        <source>列表没有正确结束, 可能少了逗号或 ]</source>
        <translation>a list does not end properly; a comma or ] may be missing</translation>
    </message>
    <message>
        <source>少了逗号</source>
        <translation>a comma is missing</translation>
    </message>
    <message>
        <source>有无效的数字</source>
        <translation>there is an invalid number</translation>
    </message>
    <message>
        <source>数字后面的内容缺失</source>
        <translation>the file stops after a number</translation>
    </message>
    <message>
        <source>有无效的转义符</source>
        <translation>there is an invalid escape sequence</translation>
    </message>
    <message>
        <source>文字不是有效的 UTF-8 编码</source>
        <translation>the text is not valid UTF-8</translation>
    </message>
    <message>
        <source>引号没有配对</source>
        <translation>a quotation mark is not closed</translation>
    </message>
    <message>
        <source>逗号后面缺少内容</source>
        <translation>something is missing after a comma</translation>
    </message>
    <message>
        <source>嵌套的层数太多</source>
        <translation>too many levels of nesting</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>结尾有多余的内容</source>
        <translation>there is more after the end</translation>
    </message>
    <message>
        <source>有无法识别的内容</source>
        <translation>there is something that cannot be read</translation>
    </message>
    <message>
        <source>不是有效的 JSON 文件 (第 %1 行: %2)。</source>
        <translation>Not a valid JSON file (line %1: %2).</translation>
    </message>
    <message>
        <source>不是 Numerelle 的方案文件。</source>
        <translation>Not a Numerelle preset file.</translation>
    </message>
    <message>
        <source>方案文件的版本号无效。</source>
        <translation>The preset file&apos;s version is not valid.</translation>
    </message>
    <message>
        <source>方案文件是较新版本 (格式版本 %1) 写的, 本程序只能读到版本 %2。</source>
        <translation>The preset file was written by a later version (format version %1); this program reads up to version %2.</translation>
    </message>
    <message>
        <source>应为 题型: 题数 的一组</source>
        <translation>must be a group of type: count</translation>
    </message>
    <message>
        <source>的题型“%1”应为 1 到 %2</source>
        <translation>type &quot;%1&quot; must be 1 to %2</translation>
    </message>
    <message>
        <source>应为规则文字的列表</source>
        <translation>must be a list of rule texts</translation>
    </message>
    <message>
        <source>应为字体名</source>
        <translation>must be a font name</translation>
    </message>
    <message>
        <source>%1。</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>无法创建文件夹“%1”: %2。</source>
        <translation>Cannot create the folder &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>无法写入方案文件“%1”: %2。</source>
        <translation>Cannot write the preset file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>无法写入方案文件“%1”: %2。原来的文件没有改动。</source>
        <translation>Cannot write the preset file &quot;%1&quot;: %2. The file there before is unchanged.</translation>
    </message>
    <message>
        <source>无法保存方案“%1”到“%2”: %3。</source>
        <translation>Cannot save the preset &quot;%1&quot; to &quot;%2&quot;: %3.</translation>
    </message>
    <message>
        <source>无法保存方案“%1”到“%2”: %3。已有的同名方案没有改动。</source>
        <translation>Cannot save the preset &quot;%1&quot; to &quot;%2&quot;: %3. The preset of that name saved before is unchanged.</translation>
    </message>
    <message>
        <source>方案文件“%1”无法读取: %2</source>
        <translation>The preset file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>方案文件“%1”无法读取: %2它已移到“%3”, 没有删除。</source>
        <translation>The preset file &quot;%1&quot; cannot be read: %2 It has been moved to &quot;%3&quot;, not deleted.</translation>
    </message>
    <message>
        <source>方案“%1”无法读取 (文件“%2”): %3</source>
        <translation>The preset &quot;%1&quot; cannot be read (file &quot;%2&quot;): %3</translation>
    </message>
    <message>
        <source>方案“%1”无法读取 (文件“%2”): %3它已移到“%4”, 没有删除。</source>
        <translation>The preset &quot;%1&quot; cannot be read (file &quot;%2&quot;): %3 It has been moved to &quot;%4&quot;, not deleted.</translation>
    </message>
    <message>
        <source>方案名不能为空。</source>
        <translation>A preset needs a name.</translation>
    </message>
    <message>
        <source>方案名最多 %1 个字。</source>
        <translation>A preset name has at most %1 characters.</translation>
    </message>
    <message>
        <source>没有名为“%1”的方案。</source>
        <translation>There is no preset named &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法删除方案文件“%1”: %2。</source>
        <translation>Cannot delete the preset file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>不是 Numerelle 的默认方案文件。</source>
        <translation>Not a Numerelle default-preset file.</translation>
    </message>
    <message>
        <source>无法删除文件“%1”: %2。</source>
        <translation>Cannot delete the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>应为至多 %1 个名字的列表</source>
        <translation>should be a list of at most %1 names</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>数学口算练习</source>
        <translation>Mental Maths</translation>
    </message>
    <message>
        <source>打印机“%1”没有完成这份打印</source>
        <translation>The printer “%1” did not finish this print job</translation>
    </message>
    <message>
        <source>无法完成打印到文件“%1”</source>
        <translation>Cannot finish printing to the file “%1”</translation>
    </message>
    <message>
        <source>无法打开打印机“%1”。</source>
        <translation>Cannot open the printer “%1”</translation>
    </message>
    <message>
        <source>打印已取消。</source>
        <translation>Printing cancelled</translation>
    </message>
    <message>
        <source>打印机“%1”没有接受新的一页，打印已中止。</source>
        <translation>The printer “%1” did not accept a new page; printing was stopped</translation>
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
        <translation>No repeats (until the bank runs out)</translation>
    </message>
    <message>
        <source>乱序排列(随机排序题目)</source>
        <translation>Shuffle (random order)</translation>
    </message>
    <message>
        <source>排除0(所以题目中不会出现0)</source>
        <translation>No 0 in any question</translation>
    </message>
    <message>
        <source>题</source>
        <translation>sums</translation>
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
        <translation>Answer &gt;= 0</translation>
    </message>
    <message>
        <source>答案必须大于1</source>
        <translation>Answer &gt; 1</translation>
    </message>
    <message>
        <source>答案必须是整数</source>
        <translation>Whole answers</translation>
    </message>
    <message>
        <source>排除0</source>
        <translation>No 0</translation>
    </message>
    <message>
        <source>避免重复(如果题量过大可能出现死循环)</source>
        <translation>No repeats (may never end if too many)</translation>
    </message>
    <message>
        <source>运算符数量(最低3)</source>
        <translation>Operators (≥3)</translation>
    </message>
    <message>
        <source>括号最多数量上限</source>
        <translation>Max pairs of ()</translation>
    </message>
    <message>
        <source>最大数限制</source>
        <translation>Max number</translation>
    </message>
    <message>
        <source>题量</source>
        <translation>Make</translation>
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
        <source>本机的字符编码 %1 无法使用。</source>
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
        <source>本页题量:%1    </source>
        <translation>On this page: %1    </translation>
    </message>
    <message>
        <source>总题量: %1 题,总页数: %2 页</source>
        <translation>Questions: %1, pages: %2</translation>
    </message>
    <message>
        <source>卷号:%1</source>
        <translation>Sheet code: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n 份, 总题量: %1 题, 总页数: %2 页</source>
        <translation>
            <numerusform>%n sheet, questions: %1, pages: %2</numerusform>
            <numerusform>%n sheets, questions: %1, pages: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>XlsExport</name>
    <message>
        <source>名称“%1…”有 %2 个字符，XLS 文件中最多 255 个。</source>
        <translation>The name “%1…” has %2 characters; an XLS file allows at most 255</translation>
    </message>
    <message>
        <source>XLS 记录 0x%1 有 %2 字节，超出了格式的上限 %3 字节。</source>
        <translation>The XLS record 0x%1 has %2 bytes, more than the format’s limit of %3 bytes</translation>
    </message>
    <message>
        <source>单元格文字有 %1 个字符，XLS 文件中最多 %2 个。</source>
        <translation>A cell’s text has %1 characters; an XLS file allows at most %2</translation>
    </message>
    <message>
        <source>这份练习用到的单元格格式太多，XLS 文件容纳不下。</source>
        <translation>This worksheet uses more cell formats than an XLS file can hold</translation>
    </message>
    <message>
        <source>XLS 工作表最多 %1 列，这份练习有 %2 列。</source>
        <translation>An XLS sheet has at most %1 columns; this worksheet has %2</translation>
    </message>
    <message>
        <source>XLS 工作表最多 %1 行，这份练习需要的行数更多，请改用其他格式或减少题量。</source>
        <translation>An XLS sheet has at most %1 rows and this worksheet needs more; please choose another format or fewer questions</translation>
    </message>
    <message>
        <source>XLS 工作表最多 %1 页，这份练习有 %2 页，请改用其他格式或减少题量。</source>
        <translation>An XLS sheet has at most %1 pages and this worksheet has %2; please choose another format or fewer questions</translation>
    </message>
</context>
<context>
    <name>XlsxExport</name>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>无法写入临时文件夹中的工作簿</source>
        <translation>Cannot write the workbook in the temporary folder</translation>
    </message>
    <message>
        <source>无法生成 XLSX 工作簿（%1）</source>
        <translation>Cannot make the XLSX workbook (%1)</translation>
    </message>
    <message>
        <source>无法创建临时文件夹：%1</source>
        <translation>Cannot create a temporary folder: %1</translation>
    </message>
    <message>
        <source>XLSX 工作表最多 %1 行，这份练习需要的行数更多，请改用其他格式或减少题量。</source>
        <translation>An XLSX worksheet has at most %1 rows and this worksheet needs more; please choose another format or fewer questions</translation>
    </message>
    <message>
        <source>XLSX 工作表最多 %1 列，这份练习有 %2 列。</source>
        <translation>An XLSX worksheet has at most %1 columns; this worksheet has %2</translation>
    </message>
    <message>
        <source>XLSX 工作表最多 %1 页，这份练习有 %2 页，请改用其他格式或减少题量。</source>
        <translation>An XLSX worksheet has at most %1 pages and this worksheet has %2; please choose another format or fewer questions</translation>
    </message>
</context>
<context>
    <name>numerelle::report::ExportFormat</name>
    <message>
        <source>Rich Text Files (*.RTF)</source>
        <translation>Rich Text Files (*.RTF)</translation>
    </message>
    <message>
        <source>Excel 文档 (*.XLS)</source>
        <translation>Excel Documents (*.XLS)</translation>
    </message>
    <message>
        <source>Text Files (*.TXT)</source>
        <translation>Text Files (*.TXT)</translation>
    </message>
    <message>
        <source>PDF 文档 (*.PDF)</source>
        <translation>PDF Documents (*.PDF)</translation>
    </message>
    <message>
        <source>Excel 工作簿 (*.XLSX)</source>
        <translation>Excel Workbooks (*.XLSX)</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::ClassSetDialog</name>
    <message>
        <source>班级</source>
        <translation>Class</translation>
    </message>
    <message numerus="yes">
        <source> 份</source>
        <translation>
            <numerusform> sheet</numerusform>
            <numerusform> sheets</numerusform>
        </translation>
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
        <translation>Sheet code</translation>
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
        <source>没有名单时按份数出卷</source>
        <translation>Without names, the number of sheets is used</translation>
    </message>
    <message>
        <source>名单按 GBK 编码读取</source>
        <translation>The list was read as GBK</translation>
    </message>
    <message>
        <source>%1 个名字, 只用前 %2 个</source>
        <translation>%1 names, only the first %2 are used</translation>
    </message>
    <message numerus="yes">
        <source>%n 个名字, 每人一份</source>
        <translation>
            <numerusform>%n name, one sheet</numerusform>
            <numerusform>%n names, one sheet each</numerusform>
        </translation>
    </message>
    <message>
        <source>无法读取名单文件“%1”：%2。</source>
        <translation>Cannot read the class list “%1”: %2</translation>
    </message>
    <message>
        <source>名单文件“%1”：%2。</source>
        <translation>Class list “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::CustomRuleRow</name>
    <message>
        <source>任意</source>
        <translation>any</translation>
    </message>
    <message>
        <source>必须</source>
        <translation>must</translation>
    </message>
    <message>
        <source>至少一步</source>
        <translation>at least one step</translation>
    </message>
    <message>
        <source>不许</source>
        <translation>never</translation>
    </message>
    <message>
        <source>填答案</source>
        <translation>answer blank</translation>
    </message>
    <message>
        <source>填运算数</source>
        <translation>operand blank</translation>
    </message>
    <message>
        <source>混合</source>
        <translation>mixed</translation>
    </message>
    <message>
        <source>比大小</source>
        <translation>compare</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>答案</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>题量</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>进位</source>
        <translation>Carry</translation>
    </message>
    <message>
        <source>退位</source>
        <translation>Borrow</translation>
    </message>
    <message>
        <source>余数</source>
        <translation>Remainder</translation>
    </message>
    <message>
        <source>空位</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>含 0 和 1 的简单题</source>
        <translation>Easy ones with 0 and 1</translation>
    </message>
    <message>
        <source>约 %1 道不同的题</source>
        <translation>about %1 different questions</translation>
    </message>
    <message numerus="yes">
        <source>共 %1 道不同的题</source>
        <translation>
            <numerusform>%1 different question</numerusform>
            <numerusform>%1 different questions</numerusform>
        </translation>
    </message>
    <message>
        <source>正在计算…</source>
        <translation>Counting…</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::CustomRulesPage</name>
    <message>
        <source>添加规则</source>
        <translation>Add rule</translation>
    </message>
    <message>
        <source>避免重复</source>
        <translation>No repeats</translation>
    </message>
    <message>
        <source>乱序排列(随机排序题目)</source>
        <translation>Shuffle (random order)</translation>
    </message>
    <message>
        <source>同时出简单题</source>
        <translation>With the simple page&apos;s counts</translation>
    </message>
    <message>
        <source>出题(自定义)</source>
        <translation>Make questions (custom)</translation>
    </message>
    <message>
        <source>第 %1 条规则“%2”：%3</source>
        <translation>Rule %1 &quot;%2&quot;: %3</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::FontFamilyBox</name>
    <message>
        <source>黑体</source>
        <translation>Heiti (sans)</translation>
    </message>
    <message>
        <source>宋体</source>
        <translation>Songti (serif)</translation>
    </message>
    <message>
        <source>字体“%1”未安装，请从列表中选择。</source>
        <translation>The font “%1” is not installed; please choose one from the list.</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::LongWork</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::MainWindow</name>
    <message>
        <source>请先出题</source>
        <translation>Make some questions first</translation>
    </message>
    <message>
        <source>最长的题放不下 %1 列, 已改为 %2 列</source>
        <translation>The longest question does not fit in %1 columns; now %2 columns</translation>
    </message>
    <message numerus="yes">
        <source>%n 道题的字号已缩小 (最小 %1 磅)</source>
        <translation>
            <numerusform>%n question in a smaller font (down to %1 pt)</numerusform>
            <numerusform>%n questions in a smaller font (down to %1 pt)</numerusform>
        </translation>
    </message>
    <message>
        <source>设为 %1 列可用原字号</source>
        <translation>%1 columns keep the chosen font size</translation>
    </message>
    <message>
        <source>字号设为 %1 可不缩小</source>
        <translation>font size %1 needs no shrinking</translation>
    </message>
    <message>
        <source>可减少运算符</source>
        <translation>fewer operators make shorter questions</translation>
    </message>
    <message>
        <source>设了 %1 列; 最长的题放不下, 现排 %2 列</source>
        <translation>%1 columns asked for; the longest question does not fit, so %2 columns are laid out</translation>
    </message>
    <message>
        <source>已保存到 %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message numerus="yes">
        <source>%n 份, 总题量: %1 题, 总页数: %2 页</source>
        <translation>
            <numerusform>%n sheet, questions: %1, pages: %2</numerusform>
            <numerusform>%n sheets, questions: %1, pages: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>正在排版</source>
        <translation>Laying out</translation>
    </message>
    <message>
        <source>已排 %1 题,共 %2 题</source>
        <translation>%1 of %2 questions laid out</translation>
    </message>
    <message>
        <source>正在打印</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>已打印 %1 页,共 %2 页</source>
        <translation>%1 of %2 pages printed</translation>
    </message>
    <message>
        <source>正在导出</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <source>正在写入“%1”</source>
        <translation>Writing “%1”</translation>
    </message>
    <message>
        <source>开始出题</source>
        <translation>New questions</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>加大行距</source>
        <translation>More row spacing</translation>
    </message>
    <message>
        <source>减小行距</source>
        <translation>Less row spacing</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>整页</source>
        <translation>Fit page</translation>
    </message>
    <message>
        <source>适合宽度</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导出 (%1；%2 按上次的文件名和类型再次导出)</source>
        <translation>Export (%1; %2 exports again to the last file name and type)</translation>
    </message>
    <message>
        <source>印卷号</source>
        <translation>Sheet code</translation>
    </message>
    <message>
        <source>每份之后</source>
        <translation>After each sheet</translation>
    </message>
    <message>
        <source>每份卷子后面紧跟它的答案, 双面打印时答案在卷子背面</source>
        <translation>Each sheet is followed by its answers: printed two-sided, they are on its back</translation>
    </message>
    <message>
        <source>全部放在最后</source>
        <translation>All at the end</translation>
    </message>
    <message>
        <source>先印所有卷子, 再按同样的顺序印所有答案</source>
        <translation>All the sheets first, then all the answers in the same order</translation>
    </message>
    <message>
        <source>只印答案</source>
        <translation>Answers only</translation>
    </message>
    <message>
        <source>只印答案页, 不印题目</source>
        <translation>Only the answer pages, without the questions</translation>
    </message>
    <message>
        <source>答案位置: %1</source>
        <translation>Where the answers go: %1</translation>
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
    <message>
        <source>默认方案“%1”没有用上：%2</source>
        <translation>The default preset &quot;%1&quot; was not used: %2</translation>
    </message>
    <message>
        <source>无法完成打印到文件“%1”。</source>
        <translation>Cannot finish printing to the file “%1”</translation>
    </message>
    <message>
        <source>正在出题</source>
        <translation>Making questions</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::PresetBar</name>
    <message>
        <source>保存方案</source>
        <translation>Save preset</translation>
    </message>
    <message>
        <source>方案名 (题数、选项、规则和工具栏的排版都存在方案里):</source>
        <translation>Preset name (counts, options, rules and the toolbar&apos;s layout are all kept in it):</translation>
    </message>
    <message>
        <source>设为默认方案 (启动时工具栏用它的字体、字号、列数、行距和答案)</source>
        <translation>Default preset (at start the toolbar takes its font, size, columns, row spacing and answers)</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>删除方案“%1”？</source>
        <translation>Delete the preset &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>方案</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>选一个保存过的方案, 填好各页和工具栏的设置; 按出题时才生效</source>
        <translation>Choose a saved preset to fill every page and the toolbar; it takes effect when questions are made</translation>
    </message>
    <message>
        <source>把各页的设置和工具栏的排版存为方案</source>
        <translation>Save the settings of every page and the toolbar&apos;s layout as a preset</translation>
    </message>
    <message>
        <source>(未选)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 (默认)</source>
        <translation>%1 (default)</translation>
    </message>
</context>
<context>
    <name>numerelle::ui::QuestionTypeDialog</name>
    <message numerus="yes">
        <source>在 %1 次尝试中只找到 %n 道符合条件的不同题目,要求的是 %2 道。</source>
        <translation>
            <numerusform>Only %n different question meeting the conditions turned up in %1 attempts, of the %2 asked for.</numerusform>
            <numerusform>Only %n different questions meeting the conditions turned up in %1 attempts, of the %2 asked for.</numerusform>
        </translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>正在出题</source>
        <translation>Making questions</translation>
    </message>
    <message numerus="yes">
        <source>已出 %1 题,共 %n 题</source>
        <translation>
            <numerusform>%1 of %n question made</numerusform>
            <numerusform>%1 of %n questions made</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已出 %n 题</source>
        <translation>
            <numerusform>%n question made</numerusform>
            <numerusform>%n questions made</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 个运算符时括号最多 %n 对。</source>
        <translation>
            <numerusform>With %1 operators at most %n pair of parentheses.</numerusform>
            <numerusform>With %1 operators at most %n pairs of parentheses.</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1”的题数</source>
        <translation>Count of “%1”</translation>
    </message>
    <message>
        <source>题量</source>
        <translation>Number of questions</translation>
    </message>
    <message>
        <source>%1：“%2”不是有效的整数。</source>
        <translation>%1: &apos;&apos;%2&apos;&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>%1不能是负数，现在是 %2。</source>
        <translation>%1 cannot be negative; it is %2.</translation>
    </message>
    <message>
        <source>%1最多是 %2，现在是 %3。</source>
        <translation>%1 can be at most %2; it is %3.</translation>
    </message>
    <message>
        <source>请输入 0 到 %1 的整数。</source>
        <translation>Enter a whole number from 0 to %1.</translation>
    </message>
    <message>
        <source>请输入 1 到 %1 的整数。</source>
        <translation>Enter a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source>自定义页的第 %1 条规则有误，方案没有保存：%2</source>
        <translation>Rule %1 of the custom page is wrong; the preset was not saved: %2</translation>
    </message>
    <message>
        <source>方案里有读不了的自定义规则，已略去：
%1</source>
        <translation>The preset holds custom rules that cannot be read; they were left out:
%1</translation>
    </message>
</context>
</TS>
