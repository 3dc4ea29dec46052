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
        <translation type="vanished">Making questions</translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="vanished">Cancel</translation>
    </message>
    <message>
        <source>已出 %1 题,共 %2 题</source>
        <translation type="vanished">%1 of %2 questions made</translation>
    </message>
    <message>
        <source>已出 %1 题</source>
        <translation type="vanished">%1 questions made</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>找不到 numerelle 程序文件所在的文件夹 (%1), 无法打开窗口或写入文件</source>
        <translation>cannot find the folder of numerelle&apos;s program file (%1), so no window can open and no file can be written</translation>
    </message>
    <message>
        <source>无法启动打开窗口和写入文件的 %1 (%2); 安装不完整, 请重新安装 numerelle</source>
        <translation>cannot start %1, which opens the window and writes files (%2); the installation is incomplete: reinstall numerelle</translation>
    </message>
    <message>
        <source>约 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (用 --help 查看用法)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知选项 &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选项 %1 缺少参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选项 %1 不带参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取命令行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (请用半角数字 0-9, 不要用全角数字)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (请用半角逗号 &quot;,&quot; 分隔, 不要用全角逗号)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1应为 %2 到 %3 的整数, 而不是 &quot;%4&quot;%5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--simple 的参数 &quot;%1&quot; 应为 题型=题数%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题型 &quot;%1&quot; 无效, 应为 1 到 %2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题型 %1 重复出现</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--simple 题型 %1 的题数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第 %1 条规则: </source>
        <translation type="unfinished">Rule %1: </translation>
    </message>
    <message>
        <source>种子 &quot;%1&quot; 无效, 应为 0 到 4294967295 的整数%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-o/--output 的文件名为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件 &quot;%1&quot; 的扩展名应为 %2 或 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选项 %1 只用于 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>简单模式: 题型 T (1 到 %1) 出 N 道题; 未列出的题型不出题;
各题型合计最多 %2 道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义题: 按规则出题, 规则的写法见下文 &quot;自定义规则&quot;;
可给多次, 也可与 --simple 同用: 先出简单题, 再按给出的顺序
出各条规则的题, 然后打乱和对齐</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不出题, 只数出每条 --custom 规则能出多少道不同的题:
每条一行, 题数、制表符、规则; 范围太大时是估计值 &quot;约 …&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高级模式: 出 N 道四则运算题 (0 到 %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每题的运算符数量 (%1 到 %2, 默认 %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每题的括号对数, 每题正好这么多对 (0 到 %1, 默认 %2;
运算符少时上限更低, 如 %3 个运算符最多 %4 对, %5 个最多 %6 对;
对数多时可出的题量也有限, 超过时报错并说明能出多少道)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最大数限制 (1 到 %1, 默认 %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把练习卷写入文件, 格式由扩展名决定: %1
(其他扩展名算用法错误); 已有的同名文件只在写成功后才被替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>列数, 即每行题数 (%1 到 %2, 默认 %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目字号, 单位为磅 (%1 到 %2, 默认 %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>题目字体 (默认 &quot;%1&quot;); 须是已安装的字体
(fc-list : family 可列出), 或 黑体, 宋体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>行距 (%1 到 %2, 默认 %3): K 为正时相当于按 K 次 &quot;行距&quot; 加号,
为负时相当于按 -K 次减号, 减到各行题目将要重叠为止; 每次 1.32 毫米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lang 的参数应为 zh 或 en, 而不是 &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选项 %1 重复出现</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只能选择一种出题模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--advanced 的题量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--operators 的运算符数量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pairs 的括号对数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--max 的最大数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选项 --answers 和 --answers-only 只能选一个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--columns 的列数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--font-size 的字号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--font 的字体名为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--row-spacing 的行距</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>多余的参数 &quot;%1&quot;%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少出题模式 --simple, --custom 或 --advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选项 %1 不能与 --count-only 一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出题选项:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
输出选项:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>排版选项 (只与 -o 一起使用, 默认值与窗口相同):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
其他:
</source>
        <translation type="unfinished"></translation>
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
      numerelle --help | --version
      numerelle                      (不带参数: 打开窗口)

按简单模式、高级模式或自定义规则出题。不带 -o 时把排好的题目逐行 (UTF-8) 写到标准输出;
带 -o 时按窗口的方式排版成 A4 练习卷, 写入文件, 并在标准错误输出一行总题量、总页数和种子。
两种用法都不需要图形显示。

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
退出状态: 0 成功; 2 用法或输入有误 (什么都不写, 已有文件保持原样);
          1 写入失败 (提示文件名和原因, 已有文件保持原样)

题型:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
自定义规则 (--custom 的参数): 用空格分隔的若干项 键=值, 整条规则放在引号里:
  n=N                    出多少道题 (0 到 1000000)
  form=算式              字母 a, b, c, d 按这个顺序各用一次 (两到四个), 用 + - * /
                         (也可写 × ÷) 连接, 可加括号: a+b, a-b-c, a*b+c, (a+b)*c, a/b;
                         先乘除后加减, 同级从左到右
  a=最小..最大[/步长]    运算数 a 的取值 (0 到 99999, 默认 1..9; /10 为整十, 如 a=10..90/10);
                         b, c, d 同样
  answer=最小..最大      结果的范围, 两端都可省略 (默认 0.., 不设上限)
  carry=must|never|any   加法进位: 每个加法步骤都进位 / 都不进位 / 不限 (默认 any)
  borrow=must|never|any  减法退位: 每个减法步骤都退位 / 都不退位 / 不限 (默认 any)
  remainder=must|never|any
                         只用于 a/b: 必须有余数 / 不能有余数 / 不限 (默认 never)
  trivial=yes|no         no 时不出含 0、乘除以 1、相同的数相减的题 (默认 yes)
  blank=answer|operand|mixed|compare
                         填结果 7+5= / 填运算数 7+□=12 / 两种都有 / 比大小 7+5○13
                         (默认 answer)
  每一步的结果都必须是不小于 0 的整数, 除法须除尽 (a/b 带 remainder=must 或 any 时除外)。
  出题前先数出规则能出多少道不同的题; 不够时 (未加 --allow-repeats) 什么都不出,
  退出状态 2, 并说明有多少道、要改哪项设置。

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
        <translation type="unfinished"></translation>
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
    <name>ExerciseType</name>
    <message>
        <source>★10以内的加法</source>
        <translation type="unfinished">★Addition within 10</translation>
    </message>
    <message>
        <source>题(45)</source>
        <translation type="unfinished">Qs (45)</translation>
    </message>
    <message>
        <source>★10以内的减法</source>
        <translation type="unfinished">★Subtraction within 10</translation>
    </message>
    <message>
        <source>★10以内连加(3个数字)</source>
        <translation type="unfinished">★Chained addition within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>题(120)</source>
        <translation type="unfinished">Qs (120)</translation>
    </message>
    <message>
        <source>★10以内连减(3个数字)</source>
        <translation type="unfinished">★Chained subtraction within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>★10以内加减混合(3个数字)</source>
        <translation type="unfinished">★Mixed + and − within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>题(615)</source>
        <translation type="unfinished">Qs (615)</translation>
    </message>
    <message>
        <source>★10- 20之间的加法(20内的进位加法)</source>
        <translation type="unfinished">★Addition 10-20 (with carrying, within 20)</translation>
    </message>
    <message>
        <source>题(36)</source>
        <translation type="unfinished">Qs (36)</translation>
    </message>
    <message>
        <source>★10-20以内的减法(20内的退位减法)</source>
        <translation type="unfinished">★Subtraction 10-20 (with borrowing, within 20)</translation>
    </message>
    <message>
        <source>★20内连加(排除0,3个数字)</source>
        <translation type="unfinished">★Chained addition within 20 (no 0, 3 numbers)</translation>
    </message>
    <message>
        <source>题(525)</source>
        <translation type="unfinished">Qs (525)</translation>
    </message>
    <message>
        <source>★20 内连减(排除0,3个数字)</source>
        <translation type="unfinished">★Chained subtraction within 20 (no 0, 3 numbers)</translation>
    </message>
    <message>
        <source>题(726)</source>
        <translation type="unfinished">Qs (726)</translation>
    </message>
    <message>
        <source>★20内加减混合运算(3个数字)</source>
        <translation type="unfinished">★Mixed + and − within 20 (3 numbers)</translation>
    </message>
    <message>
        <source>题(7588)</source>
        <translation type="unfinished">Qs (7588)</translation>
    </message>
    <message>
        <source>★20-100加法(数字在10以上)</source>
        <translation type="unfinished">★Addition 20-100 (numbers above 10)</translation>
    </message>
    <message>
        <source>题(2628)</source>
        <translation type="unfinished">Qs (2628)</translation>
    </message>
    <message>
        <source>★20-100减法(数字在10以上)</source>
        <translation type="unfinished">★Subtraction 20-100 (numbers above 10)</translation>
    </message>
    <message>
        <source>题(1953)</source>
        <translation type="unfinished">Qs (1953)</translation>
    </message>
    <message>
        <source>★九九乘法表</source>
        <translation type="unfinished">★Times tables to 9×9</translation>
    </message>
    <message>
        <source>★ 1位数 和 2位数乘法</source>
        <translation type="unfinished">★ 1-digit by 2-digit multiplication</translation>
    </message>
    <message>
        <source>题(162)</source>
        <translation type="unfinished">Qs (162)</translation>
    </message>
    <message>
        <source>★ 整除(答案为整数 最大数891)</source>
        <translation type="unfinished">★ Exact division (whole answers, largest 891)</translation>
    </message>
    <message>
        <source>题(3493)</source>
        <translation type="unfinished">Qs (3493)</translation>
    </message>
    <message>
        <source>★ 除法(答案有余数 最大数891)</source>
        <translation type="unfinished">★ Division (answers with remainder, largest 891)</translation>
    </message>
    <message>
        <source>题</source>
        <translation type="unfinished">Qs</translation>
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
        <translation type="vanished">★Addition within 10</translation>
    </message>
    <message>
        <source>题(45)</source>
        <translation type="vanished">Qs (45)</translation>
    </message>
    <message>
        <source>★10以内的减法</source>
        <translation type="vanished">★Subtraction within 10</translation>
    </message>
    <message>
        <source>★10以内连加(3个数字)</source>
        <translation type="vanished">★Chained addition within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>题(120)</source>
        <translation type="vanished">Qs (120)</translation>
    </message>
    <message>
        <source>★10以内连减(3个数字)</source>
        <translation type="vanished">★Chained subtraction within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>★10以内加减混合(3个数字)</source>
        <translation type="vanished">★Mixed + and − within 10 (3 numbers)</translation>
    </message>
    <message>
        <source>题(615)</source>
        <translation type="vanished">Qs (615)</translation>
    </message>
    <message>
        <source>★10- 20之间的加法(20内的进位加法)</source>
        <translation type="vanished">★Addition 10-20 (with carrying, within 20)</translation>
    </message>
    <message>
        <source>题(36)</source>
        <translation type="vanished">Qs (36)</translation>
    </message>
    <message>
        <source>★10-20以内的减法(20内的退位减法)</source>
        <translation type="vanished">★Subtraction 10-20 (with borrowing, within 20)</translation>
    </message>
    <message>
        <source>★20内连加(排除0,3个数字)</source>
        <translation type="vanished">★Chained addition within 20 (no 0, 3 numbers)</translation>
    </message>
    <message>
        <source>题(525)</source>
        <translation type="vanished">Qs (525)</translation>
    </message>
    <message>
        <source>★20 内连减(排除0,3个数字)</source>
        <translation type="vanished">★Chained subtraction within 20 (no 0, 3 numbers)</translation>
    </message>
    <message>
        <source>题(726)</source>
        <translation type="vanished">Qs (726)</translation>
    </message>
    <message>
        <source>★20内加减混合运算(3个数字)</source>
        <translation type="vanished">★Mixed + and − within 20 (3 numbers)</translation>
    </message>
    <message>
        <source>题(7588)</source>
        <translation type="vanished">Qs (7588)</translation>
    </message>
    <message>
        <source>★20-100加法(数字在10以上)</source>
        <translation type="vanished">★Addition 20-100 (numbers above 10)</translation>
    </message>
    <message>
        <source>题(2628)</source>
        <translation type="vanished">Qs (2628)</translation>
    </message>
    <message>
        <source>★20-100减法(数字在10以上)</source>
        <translation type="vanished">★Subtraction 20-100 (numbers above 10)</translation>
    </message>
    <message>
        <source>题(1953)</source>
        <translation type="vanished">Qs (1953)</translation>
    </message>
    <message>
        <source>★九九乘法表</source>
        <translation type="vanished">★Times tables to 9×9</translation>
    </message>
    <message>
        <source>★ 1位数 和 2位数乘法</source>
        <translation type="vanished">★ 1-digit by 2-digit multiplication</translation>
    </message>
    <message>
        <source>题(162)</source>
        <translation type="vanished">Qs (162)</translation>
    </message>
    <message>
        <source>★ 整除(答案为整数 最大数891)</source>
        <translation type="vanished">★ Exact division (whole answers, largest 891)</translation>
    </message>
    <message>
        <source>题(3493)</source>
        <translation type="vanished">Qs (3493)</translation>
    </message>
    <message>
        <source>★ 除法(答案有余数 最大数891)</source>
        <translation type="vanished">★ Division (answers with remainder, largest 891)</translation>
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
        <translation type="vanished">Too many questions in total (at most %1 questions at a time)</translation>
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
    <name>numerelle::cli</name>
    <message>
        <source>规则</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>允许答案为负数 (默认答案必须 &gt;= 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案必须 &gt;= 1 (默认不限)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>答案必须是整数 (默认不限)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>符合条件的不同题目不够时照样写入文件 (默认: 不写文件, 退出状态 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>随机数种子 (0 到 4294967295, 默认取自时钟); 同一种子出同一份题;
写文件时摘要行给出所用的种子</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>允许重复题目 (默认避免重复; 简单模式在题库量以内;
自定义题这时可以比不同的题多)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不打乱顺序 (默认打乱; 不打乱时简单模式按题型顺序, 高级模式按出题顺序)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在题目页之后附上同样多的答案页: 每题后写出答案, 如 12+7=19,
有余数的除法写成 商……余, 如 25÷10=2……5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只写答案页, 不写题目页 (用同一种子另存一份答案)
(--answers 和 --answers-only 只与 -o 一起使用, 只能选一个)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体</source>
        <translation type="unfinished">Font</translation>
    </message>
    <message>
        <source>显示本帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>界面语言: zh (中文) 或 en (英文); 默认按系统的语言设置</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>numerelle::report::ExportFormat</name>
    <message>
        <source>Rich Text Files (*.RTF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execl 文档 (*.XLS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.TXT)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF 文档 (*.PDF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel 工作簿 (*.XLSX)</source>
        <translation type="unfinished"></translation>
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
</context>
<context>
    <name>numerelle::ui::QuestionTypeDialog</name>
    <message>
        <source>在 %1 次尝试中只找到 %2 道符合条件的不同题目,要求的是 %3 道。</source>
        <translation>Only %2 different questions meeting the conditions turned up in %1 attempts; %3 were asked for.</translation>
    </message>
</context>
</TS>
