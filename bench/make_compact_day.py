#!/usr/bin/env python3
"""A day of 30 s RINEX 3 observations and its Compact RINEX 3.0 encoding, for timing the
reading of compressed files (docs/performance.md).

The day repeats the epochs of a real RINEX 3 file (tests/data/crinex/ACOR...rnx, 25
epochs of 38 satellites of four systems) with their times moved on, to 2,880 epochs.
The encoding follows Y. Hatanaka's format: epoch lines as text differences, each
observable by differences up to the third order, flags as text differences.

Usage: make_compact_day.py INPUT.rnx OUTDIR  -> OUTDIR/DAY00XXX_R_20213550000_01D_30S_MO.rnx
                                               and .crx beside it
"""
import datetime
import os
import sys

ORDER = 3
EPOCHS = 2880


def text_difference(old, new):
    out = []
    for i in range(max(len(old), len(new))):
        o = old[i] if i < len(old) else ' '
        n = new[i] if i < len(new) else ' '
        out.append(' ' if o == n else ('&' if n == ' ' else n))
    return ''.join(out).rstrip(' ')


def read(path):
    lines = open(path).read().split('\n')[:-1]
    end = next(i for i, l in enumerate(lines) if l[60:73] == 'END OF HEADER')
    header, data = lines[:end + 1], lines[end + 1:]
    epochs, i = [], 0
    while i < len(data):
        count = int(data[i][32:35])
        epochs.append((data[i], data[i + 1:i + 1 + count]))
        i += 1 + count
    return header, epochs


def types_of(header):
    types = {}
    for line in header:
        if line[60:79] == 'SYS / # / OBS TYPES' and line[0] != ' ':
            types[line[0]] = int(line[3:6])
    return types


def main():
    source, outdir = sys.argv[1], sys.argv[2]
    header, epochs = read(source)
    types = types_of(header)
    start = datetime.datetime(2021, 12, 21)
    stem = os.path.join(outdir, 'DAY00XXX_R_20213550000_01D_30S_MO')
    plain = open(stem + '.rnx', 'w')
    compact = open(stem + '.crx', 'w')
    plain.write('\n'.join(header) + '\n')
    compact.write('3.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE\n')
    compact.write('make_compact_day.py                     16-Dec-26 00:00     CRINEX PROG / DATE\n')
    compact.write('\n'.join(header) + '\n')
    previous_epoch = None
    state = {}  # satellite -> (differences per observable, flags)
    for n in range(EPOCHS):
        line, records = epochs[n % len(epochs)]
        t = start + datetime.timedelta(seconds=30 * n)
        epoch = '> %04d %02d %02d %02d %02d%11.7f  %s' % (
            t.year, t.month, t.day, t.hour, t.minute, t.second, line[31:35])
        plain.write(epoch + '\n' + '\n'.join(records) + '\n')
        satellites = [r[:3] for r in records]
        full = epoch.ljust(41) + ''.join(satellites)
        compact.write((full if previous_epoch is None else text_difference(previous_epoch, full)) + '\n')
        compact.write('\n')  # no receiver clock offset
        previous_epoch = full
        state = {s: state[s] for s in satellites if s in state}
        for record in records:
            satellite = record[:3]
            count = types[satellite[0]]
            body = record[3:].ljust(16 * count)
            arcs, flags = state.get(satellite, ([None] * count, ' ' * (2 * count)))
            fields, new_flags = [], ''
            for k in range(count):
                value = body[16 * k:16 * k + 14]
                if value.strip() == '':
                    arcs[k] = None
                    fields.append('')
                    new_flags += '  '
                    continue
                whole, _, decimals = value.strip().partition('.')
                sign = -1 if whole.startswith('-') else 1
                number = sign * (abs(int(whole.lstrip('-') or '0')) * 1000 + int(decimals))
                new_flags += body[16 * k + 14:16 * k + 16]
                if arcs[k] is None:
                    arcs[k] = [number]
                    fields.append('%d&%d' % (ORDER, number))
                    continue
                level = min(len(arcs[k]), ORDER)
                differences = [number]
                for j in range(level):
                    differences.append(differences[j] - arcs[k][j])
                arcs[k] = differences[:level + 1] + arcs[k][level + 1:]
                fields.append('%d' % differences[level])
            flag_text = text_difference(flags, new_flags)
            compact.write(' '.join(fields) + ((' ' + flag_text) if flag_text else '') + '\n')
            state[satellite] = (arcs, new_flags)


main()
