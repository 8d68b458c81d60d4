#!/usr/bin/env python3
"""Draws a seeded sample of the ingredient corpus for a careful reading.

The order is a hash of the seed and the barcode, so the same seed gives the
same sample on any machine and Python version, and two seeds give samples
that can be made disjoint with --exclude.

    scripts/verdict-sample.py --seed tuning --count 200 > tuning-to-read.tsv
    scripts/verdict-sample.py --seed held-back --count 300 \
        --exclude tests/engine/reading/tuning.tsv > held-back-to-read.tsv

The output has the columns code, product_name and ingredients_text; a reader
adds a label to each row (see tests/engine/reading/README.md).
"""
import argparse
import csv
import hashlib
import os
import sys


def main() -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    default_corpus = os.path.join(here, "..", "tests", "fixtures", "ingredients-corpus.tsv")
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seed", required=True, help="any text; the sample is a function of it")
    parser.add_argument("--count", type=int, required=True)
    parser.add_argument("--corpus", default=default_corpus)
    parser.add_argument("--exclude", action="append", default=[],
                        help="a TSV whose first column lists codes to leave out (repeatable)")
    args = parser.parse_args()

    csv.field_size_limit(sys.maxsize)
    excluded = set()
    for path in args.exclude:
        with open(path, encoding="utf-8") as f:
            for row in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
                if row and not row[0].startswith("#"):
                    excluded.add(row[0])

    with open(args.corpus, encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))[1:]
    seen = set()
    candidates = []
    for row in rows:
        if len(row) < 3 or not row[2].strip() or row[0] in excluded or row[0] in seen:
            continue
        seen.add(row[0])
        key = hashlib.sha256(f"{args.seed}\t{row[0]}".encode()).hexdigest()
        candidates.append((key, row))
    candidates.sort(key=lambda c: c[0])

    out = csv.writer(sys.stdout, delimiter="\t", quoting=csv.QUOTE_NONE, escapechar="\\",
                     lineterminator="\n")
    out.writerow(["code", "product_name", "ingredients_text"])
    for _, row in candidates[: args.count]:
        out.writerow([row[0], row[1], row[2]])
    return 0


if __name__ == "__main__":
    sys.exit(main())
