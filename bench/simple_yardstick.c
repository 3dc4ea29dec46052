/* The yardstick of the simple mode: the plain C loop that a programmer would
 * write for the same worksheet. It takes the command line's "--simple
 * T=N,... --seed S" (duplicates avoided, shuffled), makes the same draws and
 * tests in the same order, shuffles and right-aligns the same way and prints
 * the same lines, so that its output can be compared byte for byte. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The generator's one state, advanced by every rnd call; a draw added, dropped or moved changes
   all the questions after it. */
static uint32_t state;

static inline int rnd(int n)
{
    /* The 32-bit product wraps, which is the generator's modulus. */
    state = state * 134775813u + 1u;
    /* Scales the state to 0..n-1 by taking the high half of a 64-bit product: n = 11 with state
       2^31 gives 5. An n of 0 gives 0. */
    return (int)(((uint64_t)(uint32_t)n * state) >> 32);
}

/* Indexed by type from 1; entry 0 is a filler. Type 1 has exactly 45 different questions (9 + 8 +
   ... + 1 pairs with a sum up to 10), so refusing repeats beyond that would never end. */
static const int thresholds[17] = {0, 45, 45, 120, 120, 615, 36, 36, 525, 726, 5130, 2628, 1953, 45, 162, 2506, 5000};

static int range_of(int type)
{
    /* The result is an exclusive bound for rnd: 900 means operands from 0 to 899. */
    if (type >= 15)
        return 900;
    if (type == 11 || type == 12)
        return 101;
    if ((type >= 7 && type <= 10) || type == 14)
        return 21;
    return 11;
}

static int digits(int v)
{
    /* Enough for operands up to 899, the largest that range_of allows. */
    return v < 10 ? 1 : v < 100 ? 2 : 3;
}

/* 0: rejected; otherwise the two signs of the question ('*' and '/' stand
 * for the multiplication and division signs); second is 0 for two operands. */
static int accept(int type, int x, int y, int z, int p, char *first, char *second)
{
    *second = 0;
    switch (type) {
    case 1: *first = '+'; return x + y <= 10;
    case 2: *first = '-'; return x - y >= 1 && x - y <= 10;
    case 3: *first = *second = '+'; return x + y + z <= 10;
    case 4: *first = *second = '-'; return x - y >= 1 && x - y - z >= 0;
    case 5:
    case 10: {
        const int top = type == 5 ? 10 : 20;
        /* An odd p puts the minus first. Both orders keep the intermediate result within bounds
           too: with top 10, 8+5-4 is rejected because 8+5 is already 13. */
        if (p & 1) {
            *first = '-';
            *second = '+';
            return x - y >= 1 && x - y + z >= 0 && x - y + z <= top;
        }
        *first = '+';
        *second = '-';
        return x + y <= top && x + y - z >= 0 && x + y - z <= top;
    }
    case 6: *first = '+'; return x <= 9 && y <= 9 && x + y >= 11 && x + y <= 20;
    /* y must exceed the ones of x, so the subtraction crosses ten: 13-5 passes (5 > 3), 13-3 does
       not. */
    case 7: *first = '-'; return x >= 11 && y <= 9 && y > x - 10;
    case 8: *first = *second = '+'; return x <= 9 && y <= 9 && z <= 9 && x + y + z >= 11 && x + y + z <= 20;
    case 9: *first = *second = '-'; return x >= 11 && y <= 9 && z <= 9 && x - y - z >= 0;
    case 11: *first = '+'; return x % 10 && y % 10 && x + y <= 100 && x >= 11 && y >= 11;
    case 12: *first = '-'; return x % 10 && y % 10 && x >= 11 && y >= 11 && x - y >= 21;
    case 13: *first = '*'; return x <= y && y <= 9;
    /* One operand has one digit and the other two, in either order: 12 and 7 or 7 and 12, but not
       10 or 20. */
    case 14: *first = '*'; return digits(x) + digits(y) == 3 && x % 10 && y % 10;
    /* The caller has already rejected zero operands, so x % y cannot divide by zero here. x < 100
       * y keeps the quotient below 100: 846 / 2 is rejected because 846 is not below 200. */
    case 15: *first = '/'; return y < x && x <= 891 && y != 1 && y <= 99 && y % 10 && x % y == 0 && x < 100 * y;
    /* A remainder is required, which also rules out y = 1. */
    case 16: *first = '/'; return y < x && x <= 891 && y <= 99 && x % y != 0 && x < 100 * y;
    }
    return 0;
}

/* Lines are swapped as structs while their text stays where it was written. */
struct line {
    char *text; /* UTF-8, no terminator */
    int bytes;
    int width;  /* in UTF-16 units */
};

static char *put_number(char *out, int v)
{
    char d[12];
    int n = 0;
    do {
        /* Digits come out lowest first and are copied back in reverse; do-while makes 0 yield one
           digit. */
        d[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    while (n)
        *out++ = d[--n];
    return out;
}

static char *put_sign(char *out, char sign)
{
    /* Both signs take two bytes in UTF-8. */
    if (sign == '*') {
        *out++ = (char)0xC3;
        *out++ = (char)0x97;
    } else if (sign == '/') {
        *out++ = (char)0xC3;
        *out++ = (char)0xB7;
    } else {
        *out++ = sign;
    }
    return out;
}

int main(int argc, char **argv)
{
    int counts[17] = {0};
    long total = 0;
    /* Arguments are read as option and value pairs; a last one without a value is ignored. */
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--seed") == 0) {
            state = (uint32_t)strtoul(argv[i + 1], NULL, 10);
        } else if (strcmp(argv[i], "--simple") == 0) {
            char *item = argv[i + 1];
            while (*item) {
                /* For "3=20,7=5" strtol stops at '=', item + 1 steps over it, and the next call
                   stops at the comma. */
                const int type = (int)strtol(item, &item, 10);
                const int count = (int)strtol(item + 1, &item, 10);
                if (type >= 1 && type <= 16 && count > 0) {
                    /* A type given twice keeps its last count. */
                    counts[type] = count;
                }
                if (*item == ',')
                    ++item;
            }
        }
    }
    for (int t = 1; t <= 16; ++t)
        total += counts[t];

    struct line *lines = malloc(sizeof *lines * (size_t)(total > 0 ? total : 1));
    /* The longest question, such as "20-10+10=", takes 9 bytes, so 16 for each line suffice. */
    char *storage = malloc((size_t)total * 16 + 1);
    char *out = storage;
    long n = 0;
    for (int type = 1; type <= 16; ++type) {
        const int count = counts[type];
        if (count == 0)
            continue;
        const int r = range_of(type);
        const int three = (type >= 3 && type <= 5) || (type >= 8 && type <= 10);
        /* One flag for each operand combination; the factor 2 separates the two sign orders of
           types 5 and 10. */
        const size_t keys = three ? 2u * (size_t)r * r * r : (size_t)r * r;
        unsigned char *seen = calloc(keys, 1);
        int made = 0;
        while (made < count) {
            const int x = rnd(r);
            const int y = rnd(r);
            /* z is drawn and must be nonzero even for two operands, and p is drawn for types that
               ignore it, to keep the sequence of draws. */
            const int z = rnd(r);
            const int p = type <= 14 ? rnd(10) : 0;
            char first, second;
            if (!x || !y || !z || !accept(type, x, y, z, p, &first, &second))
                continue;
            /* Repeats are refused only until the threshold is reached; for type 1 the 46th
               question may be one. */
            if (made < thresholds[type]) {
                /* With r = 11, 1+2+3 gets (1 * 11 + 2) * 11 + 3 = 146. */
                const size_t key = three ? (((size_t)(first == '-') * r + x) * r + y) * r + z : (size_t)x * r + y;
                if (seen[key])
                    continue;
                seen[key] = 1;
            }
            struct line *l = &lines[n++];
            l->text = out;
            const char *start = out;
            out = put_number(out, x);
            out = put_sign(out, first);
            out = put_number(out, y);
            if (second) {
                out = put_sign(out, second);
                out = put_number(out, z);
            }
            *out++ = '=';
            l->bytes = (int)(out - start);
            /* The two-byte signs are one UTF-16 unit each. */
            l->width = l->bytes - (first == '*' || first == '/');
            ++made;
        }
        free(seen);
    }
    for (long i = n - 1; i >= 0 && n > 0; --i) {
        /* j lies in 0..n-2 for every i, so with two or more lines the last one moves only in the
           first step. A single line draws rnd(0) = 0 and stays. */
        const long j = rnd((int)(n - 1));
        const struct line t = lines[i];
        lines[i] = lines[j];
        lines[j] = t;
    }
    int width = 0;
    for (long i = 0; i < n; ++i)
        if (lines[i].width > width)
            width = lines[i].width;
    static char buffer[1 << 16];
    size_t used = 0;
    for (long i = 0; i < n; ++i) {
        /* A line needs at most width + 2 bytes: one extra for a two-byte sign and one for the
           newline. */
        if (used + (size_t)width + 8 > sizeof buffer) {
            fwrite(buffer, 1, used, stdout);
            used = 0;
        }
        for (int k = lines[i].width; k < width; ++k)
            buffer[used++] = ' ';
        memcpy(buffer + used, lines[i].text, (size_t)lines[i].bytes);
        used += (size_t)lines[i].bytes;
        buffer[used++] = '\n';
    }
    fwrite(buffer, 1, used, stdout);
    return fflush(stdout) != 0;
}
