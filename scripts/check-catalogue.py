#!/usr/bin/env python3
"""Checks that the English catalogue (translations/ribnest_en.ts) has every text of the window.

1. lupdate, run over src/ as --update runs it, finds no text that the catalogue
   lacks and none that it holds in vain.
2. Every entry is translated: not unfinished, not empty, no Japanese left, the same %1 ... as its
   source.
3. Every Japanese string in the sources is a text of the catalogue (marked for lupdate), or a
   piece of one of its patterns (the engine joins those around names and numbers), or chosen
   against its English by the language the code is given (the engine's airfoil refusals and the
   printed template write either language themselves), or one of the few that stay Japanese in
   both languages.

usage: check-catalogue.py LUPDATE SOURCE_DIR     (the check)
       check-catalogue.py --update LUPDATE SOURCE_DIR  (adds new texts to the catalogue, untranslated)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

JAPANESE = re.compile(r"[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
PLACEHOLDER = re.compile(r"%[1-9]")
LUPDATE_OPTIONS = ["-tr-function-alias", "QT_TR_NOOP+=RIBNEST_TEXT,tr+=Tr", "-locations", "none",
                   "-no-obsolete", "-source-language", "ja", "-target-language", "en",
                   "-extensions", "cpp,h", "-silent"]

# Japanese in both languages: the language menu names each language in its own words; the form's
# face names are looked up as fonts; the command line's help names the menu items as both show them.
KEPT = {"表示言語 / Language", "日本語", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "IPAゴシック", "IPA Pゴシック"}
KEPT_FILES = {"src/gui/command_line.cpp"}
SKIPPED_DIRS = {"src/cli", "src/gui/tools"}  # the command line speaks English; tools are not shipped


def messages(path):
    out = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            out[(name, message.findtext("source"))] = message.find("translation")
    return out


def string_literals(text):
    """The string literals of C++ source text: line number, text, and the statement up to them."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            line += text.count("\n", i, end)
            i = end + 2
            continue
        if c == "'" and not (i > 0 and text[i - 1].isalnum()):  # a character literal, not 1'000
            end = i + 1
            while text[end] != "'":
                end += 2 if text[end] == "\\" else 1
            i = end + 1
            continue
        if text.startswith('R"(', i):
            end = text.find(')"', i)
            yield line, text[i + 3:end], text[text.rfind(";", 0, i) + 1:i]
            line += text.count("\n", i, end)
            i = end + 2
            continue
        if c == '"':  # with the literals that follow it, which C++ joins to it
            start, literal = i, ""
            while True:
                end = i + 1
                while text[end] != '"':
                    end += 2 if text[end] == "\\" else 1
                literal += text[i + 1:end]
                following = end + 1
                while following < n and text[following] in " \t\n":
                    following += 1
                if following >= n or text[following] != '"':
                    break
                line += text.count("\n", end, following)
                i = following
            statement = text[text.rfind(";", 0, start) + 1:start]
            yield line, literal, statement
            i = end + 1
            continue
        i += 1


def check_sources(root, sources):
    problems = []
    catalogue_texts = [s for (_, s) in sources]
    for folder, _, files in os.walk(os.path.join(root, "src")):
        rel_folder = os.path.relpath(folder, root)
        if any(rel_folder == d or rel_folder.startswith(d + os.sep) for d in SKIPPED_DIRS):
            continue
        for file in sorted(files):
            rel = os.path.join(rel_folder, file)
            if not file.endswith((".cpp", ".h")) or rel in KEPT_FILES:
                continue
            with open(os.path.join(root, rel), encoding="utf-8") as f:
                text = f.read()
            for line, literal, before in string_literals(text):
                if not JAPANESE.search(literal) or literal in KEPT:
                    continue
                if re.search(r"((RIBNEST_TEXT|\bTr|\btr)\(|\btranslate\(\s*\"[^\"]*\",)\s*$", before):
                    continue  # marked: lupdate has seen it
                if re.search(r"\bjapanese\b|Language::Japanese", before):
                    continue  # chosen against its English by the language given: written in both
                pieces = [p for p in re.split(r"\\[nr]", literal) if JAPANESE.search(p)]
                if all(any(p in t for t in catalogue_texts if PLACEHOLDER.search(t)) for p in pieces):
                    continue  # a piece of a pattern
                problems.append(f"{rel}:{line}: \"{literal}\" is neither marked nor a piece of a pattern")
    return problems


def run_lupdate(lupdate, root, ts):
    subprocess.run([lupdate, *LUPDATE_OPTIONS, os.path.join(root, "src"), "-ts", ts], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    update = sys.argv[1] == "--update"
    lupdate, root = sys.argv[1 + update], sys.argv[2 + update]
    catalogue = os.path.join(root, "translations", "ribnest_en.ts")
    if update:
        run_lupdate(lupdate, root, catalogue)
        return 0
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        fresh = os.path.join(scratch, "fresh.ts")
        shutil.copy(catalogue, fresh)
        run_lupdate(lupdate, root, fresh)
        kept, found = messages(catalogue), messages(fresh)
    for key in found.keys() - kept.keys():
        problems.append(f"not in the catalogue: [{key[0]}] {key[1]!r}")
    for key in kept.keys() - found.keys():
        problems.append(f"in the catalogue but in no source: [{key[0]}] {key[1]!r}")
    for (context, source), translation in kept.items():
        text = translation.text or ""
        where = f"[{context}] {source!r}"
        if translation.get("type") or not text:
            problems.append(f"not translated: {where}")
        elif JAPANESE.search(text):
            problems.append(f"Japanese left in the translation of {where}: {text!r}")
        elif sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(source)):
            problems.append(f"the translation of {where} has other placeholders: {text!r}")
    problems += check_sources(root, kept.keys())
    for problem in problems:
        print(problem)
    if problems:
        print(f"\n{len(problems)} problem(s). New texts: cmake --build <dir> --target update_catalogue, "
              "then translate them in translations/ribnest_en.ts.")
        return 1
    print(f"catalogue complete: {len(kept)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
