#!/usr/bin/env python3
"""Compare the engine's compiled-in keyword tables with a reference text.

Usage: tools/check_keyword_tables.py REFERENCE.md [MORE.md ...] [--source src/engine/KeywordTables.cpp]

The reference text given on the command line lists every table as quoted,
comma- or semicolon-separated words after a fixed lead-in. This script pulls
each table out of it, pulls the same table out of the C++ source, and reports
every difference in content, order or count. It is run by hand after editing
the tables; CI does not run it.

Deliberate differences are listed in EXPECTED_DIFFERENCES below.
"""

from __future__ import annotations

import argparse
import pathlib
import re
import sys

LANGUAGES = ["en", "fr", "nl", "de", "es", "pl", "tr", "sv", "fi", "ar", "el"]
GMO_BLOCKS = ["English", "Dutch", "French", "Spanish", "Slovenian", "Italian", "Arabic"]

# Entries the source leaves out on purpose: a vegetarian label says nothing
# about milk or eggs, so it must not make a product vegan.
EXPECTED_DIFFERENCES = {
    "veganLabels": {"removed": ["vegetariano"]},
}

QUOTED = re.compile(r'"([^"]*)"')


def quoted(text: str) -> list[str]:
    return QUOTED.findall(text)


def line_after(text: str, lead_in: str) -> str:
    for line in text.splitlines():
        if lead_in in line:
            return line.split(lead_in, 1)[1]
    raise SystemExit(f"lead-in not found in the reference text: {lead_in!r}")


def section(text: str, start: str, end: str) -> str:
    begin = text.index(start)
    return text[begin:text.index(end, begin + len(start))]


def language_lists(block: str) -> dict[str, list[str]]:
    """Lines of the form `- "en" (76): "milk", ...` inside one block."""
    tables: dict[str, list[str]] = {}
    for line in block.splitlines():
        m = re.match(r'^- "([a-z]{2})" \((\d+)\): (.*)$', line)
        if m:
            words = quoted(m.group(3))
            if len(words) != int(m.group(2)):
                print(f'reference: "{m.group(1)}" announces {m.group(2)} words, lists {len(words)}')
            tables[m.group(1)] = words
    return tables


def from_reference(text: str) -> dict[str, object]:
    ref: dict[str, object] = {}
    ref["nonVeganAdditiveCodes"] = quoted(
        line_after(text, "1. `nonVeganAdditives` from the 41 pairs below").split("):", 1)[1])
    ref["sourceUncertainAdditiveCodes"] = quoted(
        line_after(text, "2. `sourceUncertainAdditives` from ").split(",")[0])
    ref["animalRennetCheeses"] = quoted(line_after(text, "3. `animalRennetCheeses`, in this order: "))
    ref["veganLabels"] = quoted(line_after(text, "5. `veganLabels`, in this order: "))

    dairy = section(text, "Dairy and egg keywords (`dairyProductsAndEggs`", "Meat keywords (")
    meat = section(text, "Meat keywords (`meatRelatedIngredients`", "Alcohol keywords (")
    alcohol = section(text, "Alcohol keywords (`alcoholRelatedIngredients`", "**Concurrency**")
    ref["dairyProductsAndEggs"] = language_lists(dairy)
    ref["meatRelatedIngredients"] = language_lists(meat)
    ref["alcoholRelatedIngredients"] = language_lists(alcohol)

    ref["palmOilKeywords"] = quoted(line_after(text, "- palm-oil keywords, 13, in this order: "))
    ref["gmoKeywords"] = quoted(line_after(text, "- genetic-modification keywords, 8, in this order: "))
    ref["categoryStopWords"] = quoted(line_after(text, "5. Drop the stop words, tested on the piece both as read"))

    # The GMO ingredient list is given twice in the reference (comma- and
    # semicolon-separated); both must agree with each other and the source.
    lists = []
    for separator_style in (r'^- {name} \((\d+)\): (.*)$', r'^\d\. {name}: (.*)$'):
        blocks = []
        for name in GMO_BLOCKS:
            pattern = re.compile(separator_style.format(name=name), re.M)
            m = pattern.search(text)
            if m:
                blocks.extend(quoted(m.group(m.lastindex)))
        if blocks:
            lists.append(blocks)
    if len(lists) == 2 and lists[0] != lists[1]:
        print("reference: the two copies of the GMO ingredient list differ")
    if lists:
        ref["gmoIngredients"] = lists[0]
    return ref


TOKEN = re.compile(r'QStringLiteral\("((?:[^"\\]|\\.)*)"\)|[{}]')


def function_body(source: str, name: str) -> str:
    m = re.search(r"KeywordTables::" + name + r"\(\)\s*\{", source)
    if not m:
        raise SystemExit(f"table function not found in the source: {name}")
    end = source.index("\n}\n", m.end())
    return source[m.end():end]


def source_list(source: str, name: str) -> list[str]:
    return [m.group(1) for m in TOKEN.finditer(function_body(source, name)) if m.group(1) is not None]


def source_map(source: str, name: str) -> dict[str, list[str]]:
    tables: dict[str, list[str]] = {}
    depth = 0
    language = None
    for m in TOKEN.finditer(function_body(source, name)):
        token = m.group(0)
        if token == "{":
            depth += 1
        elif token == "}":
            depth -= 1
        elif depth == 2:
            language = m.group(1)
            tables[language] = []
        elif depth == 3 and language is not None:
            tables[language].append(m.group(1))
    return tables


def compare(name: str, expected, actual) -> int:
    if isinstance(expected, dict):
        problems = 0
        if list(expected) != list(actual):
            print(f"{name}: languages {list(actual)} in the source, {list(expected)} in the reference")
            problems += 1
        for language in expected:
            problems += compare(f"{name}[{language}]", expected[language], actual.get(language, []))
        return problems
    removed = EXPECTED_DIFFERENCES.get(name, {}).get("removed", [])
    expected = [word for word in expected if word not in removed]
    if expected == actual:
        print(f"{name}: {len(actual)} entries agree")
        return 0
    print(f"{name}: {len(actual)} entries in the source, {len(expected)} in the reference")
    for index, (want, have) in enumerate(zip(expected, actual)):
        if want != have:
            print(f"  first difference at position {index + 1}: reference {want!r}, source {have!r}")
            break
    return 1


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("reference", nargs="+", type=pathlib.Path)
    parser.add_argument("--source", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "src/engine/KeywordTables.cpp")
    args = parser.parse_args()

    text = "\n".join(path.read_text(encoding="utf-8") for path in args.reference)
    source = args.source.read_text(encoding="utf-8")
    reference = from_reference(text)

    problems = 0
    for name, expected in reference.items():
        if isinstance(expected, dict):
            actual = source_map(source, name)
        else:
            actual = source_list(source, name)
        problems += compare(name, expected, actual)
    print("all tables agree" if problems == 0 else f"{problems} table(s) differ")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
