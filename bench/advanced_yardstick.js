// The yardstick of the advanced mode: the same batch as the command line's
// "--advanced N --operators O --pairs P --max M [--allow-negative]
// [--at-least-one] [--integer] --seed S" (duplicates dropped, shuffled),
// with every candidate evaluated by JavaScript's own eval in this one engine.
// It draws as the program does and prints the same lines.
'use strict';

let state = 0;
function random(n) {
    state = (Math.imul(state, 134775813) + 1) >>> 0;
    if (n <= 0)
        return 0;
    if (n < 0x200000)
        return Math.floor((n * state) / 4294967296);
    return Number((BigInt(n) * BigInt(state)) >> 32n);
}

const options = {count: 0, operators: 4, pairs: 1, largest: 10, atLeastZero: true, atLeastOne: false, integer: false};
const args = process.argv.slice(2);
for (let i = 0; i < args.length; ++i) {
    switch (args[i]) {
    case '--advanced': options.count = Number(args[++i]); break;
    case '--operators': options.operators = Number(args[++i]); break;
    case '--pairs': options.pairs = Number(args[++i]); break;
    case '--max': options.largest = Number(args[++i]); break;
    case '--seed': state = Number(args[++i]) >>> 0; break;
    case '--allow-negative': options.atLeastZero = false; break;
    case '--at-least-one': options.atLeastOne = true; break;
    case '--integer': options.integer = true; break;
    default: throw new Error('unknown argument ' + args[i]);
    }
}

const signs = ['+', '-', '*', '/'];
function build() {
    const slots = options.operators + 1;
    const ops = new Array(options.operators);
    const operands = new Array(slots);
    for (;;) {
        for (let i = 0; i < options.operators; ++i)
            ops[i] = signs[random(4)];
        for (let i = 0; i < slots; ++i) {
            let r;
            do
                r = random(options.largest + 1);
            while (r === 0);
            operands[i] = r;
        }
        const opens = new Array(slots).fill(0);
        const closes = new Array(slots).fill(0);
        for (let i = 0; i < options.pairs; ++i) {
            ++opens[random(slots)];
            ++closes[random(slots)];
        }
        let ok = true;
        for (let i = 0; i < slots; ++i)
            if (opens[i] > 0 && closes[i] > 0)
                ok = false;
        if (!ok)
            continue;
        let text = '';
        for (let i = 0; i < slots; ++i) {
            if (i > 0)
                text += ops[i - 1];
            text += '('.repeat(opens[i]) + operands[i] + ')'.repeat(closes[i]);
        }
        return text;
    }
}

// The general number format: 15 significant digits (of the value to 18,
// rounded half away from zero), fixed notation for exponents -4 .. 14.
function general(v) {
    if (v === 0)
        return '0';
    let sign = '';
    if (v < 0) {
        sign = '-';
        v = -v;
    }
    if (v < 1e15 && v === Math.floor(v))
        return sign + String(v);
    const text = v.toExponential(17);
    const d = (text[0] + text.slice(2, 19)).split('');
    let exponent = Number(text.slice(20)) + 1;
    if (d[15] >= '5') {
        let i = 14;
        while (i >= 0 && d[i] === '9')
            d[i--] = '0';
        if (i < 0) {
            d[0] = '1';
            ++exponent;
        } else {
            d[i] = String.fromCharCode(d[i].charCodeAt(0) + 1);
        }
    }
    let count = 15;
    while (count > 1 && d[count - 1] === '0')
        --count;
    const digits = d.slice(0, count).join('');
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0)
            return sign + '0.' + '0'.repeat(-exponent) + digits;
        if (count <= exponent)
            return sign + digits + '0'.repeat(exponent - count);
        return sign + digits.slice(0, exponent) + '.' + digits.slice(exponent);
    }
    const mantissa = count > 1 ? digits[0] + '.' + digits.slice(1) : digits;
    return sign + mantissa + 'E' + (exponent - 1);
}

function isInt32Text(text) {
    if (!/^-?[0-9]+$/.test(text))
        return false;
    const n = Number(text);
    return n >= -2147483648 && n <= 2147483647;
}

const lines = [];
const seen = new Set();
let sinceLastNew = 0;
while (lines.length < options.count && sinceLastNew < 200000) {
    const expression = build();
    ++sinceLastNew;
    let value;
    try {
        value = eval(expression);
    } catch (e) {
        continue;
    }
    if (!Number.isFinite(value))
        continue;
    const answer = general(value);
    const reading = Number(answer);
    if (options.atLeastZero && reading < 0)
        continue;
    if (options.atLeastOne && reading < 1)
        continue;
    if (options.integer && !isInt32Text(answer))
        continue;
    const question = expression.replace(/\*/g, '\u00D7').replace(/\//g, '\u00F7') + '=';
    if (seen.has(question))
        continue;
    seen.add(question);
    lines.push(question);
    sinceLastNew = 0;
}

const n = lines.length;
for (let i = n - 1; i >= 0; --i) {
    const j = random(n - 1);
    const t = lines[i];
    lines[i] = lines[j];
    lines[j] = t;
}
let width = 0;
for (const line of lines)
    width = Math.max(width, line.length);
const out = [];
for (const line of lines)
    out.push(' '.repeat(width - line.length) + line + '\n');
process.stdout.write(out.join(''));
