#!/usr/bin/env python3
"""Writes the binding files that follow from include/korva.h.

From the header's declarations and comments, and the ordinals of
src/frame/ExportTable.inc, it writes

- python/korva/_header.py: every export's ordinal, C result and argument
  types and names, and its description, for the Python package;
- pascal/korva.pas: the Pascal unit declaring every export.

Run it after changing the header or the export table. With --check it writes
nothing and fails when a committed file differs from what it would write.
"""

import argparse
import pathlib
import pprint
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "include" / "korva.h"
EXPORT_TABLE = ROOT / "src" / "frame" / "ExportTable.inc"
PYTHON_OUT = ROOT / "python" / "korva" / "_header.py"
PASCAL_OUT = ROOT / "pascal" / "korva.pas"

TOKEN = re.compile(r"/\*.*?\*/|^KORVA_API[^;]*;|^typedef[^;]*;", re.S | re.M)
DECLARATION = re.compile(
    r"KORVA_API\s+(?P<result>[\w\s]+?)\s+KORVA_CALL\s+(?P<name>\w+)\s*\((?P<args>[^)]*)\)\s*;")
ARGUMENT = re.compile(r"^(?P<type>(?:const\s+)?\w+\s*\**)\s*(?P<name>\w+)$")

# C type -> (Pascal type of a value, Pascal type of the address of one)
PASCAL_TYPES = {
    "int16_t": ("SmallInt", "PSmallInt"),
    "int32_t": ("TKorvaInt32", "PKorvaInt32"),
    "uint32_t": ("TKorvaUInt32", None),
    "float": ("Single", "PSingle"),
    "double": ("Double", "PDouble"),
    "double*": ("PDouble", "PKorvaPDouble"),
    "KorvaProc": ("TKorvaProc", None),
}

PASCAL_RESERVED = {"out", "in", "type", "label", "file", "set", "string", "object", "var"}


def comment_text(comment):
    """The text of a /* */ comment without its frame and leading stars."""
    lines = comment[2:-2].strip().splitlines()
    text = [re.sub(r"^\s*\* ?", "", line).rstrip() for line in lines]
    return "\n".join(text).strip()


def read_header(path):
    """The exports and the header's layout.

    Exports: (name, result type, [(type, name)], [comment]) in header order.
    Layout: ("comment", text) and ("export", name) in header order, headings
    included as comments.

    An export's comments are the one that opens its section (a section starts
    at a "====" heading; the first one, arithmetic, after the first
    declaration) and those above its declaration or above the group of
    declarations it belongs to.
    """
    exports, layout = [], []
    section = None  # the comment that opens the current section
    local = []  # the comments above the current group of declarations
    after_declaration = started = False
    for token in TOKEN.findall(path.read_text()):
        if token.startswith("typedef"):
            local, started = [], True
            continue
        if token.startswith("/*"):
            text = comment_text(token)
            if started:
                layout.append(("comment", text))
            if text.startswith("===="):
                section, local, after_declaration = None, [], False
                continue
            if after_declaration:
                local, after_declaration = [], False
            if section is None and exports:
                section = text
            local.append(text)
            continue
        after_declaration = True
        match = DECLARATION.match(" ".join(token.split()))
        arguments = []
        for argument in match["args"].split(","):
            parts = ARGUMENT.match(argument.strip())
            ctype = parts["type"].replace("const", "").replace(" ", "")
            arguments.append((ctype, parts["name"]))
        lead = [section] if section and section not in local else []
        exports.append((match["name"], match["result"].strip(), arguments, lead + local))
        layout.append(("export", match["name"]))
    while layout[-1][0] == "comment":  # the include guard's
        layout.pop()
    return exports, layout


def read_ordinals(path):
    rows = re.findall(r"^KORVA_EXPORT\((\d+), (\w+), \d+\)$", path.read_text(), re.M)
    return {name: int(ordinal) for ordinal, name in rows}


def python_module(exports, ordinals):
    """Descriptions are shared by the exports of a group, so each comment is
    written once and the exports refer to their comments by index."""
    comments, rows = [], []
    for name, result, arguments, comments_of in exports:
        indices = []
        for text in comments_of:
            if text not in comments:
                comments.append(text)
            indices.append(comments.index(text))
        rows.append((name, ordinals[name], result, tuple(arguments), tuple(indices)))
    return ('"""Every export of include/korva.h: name, ordinal, C result type,\n'
            '(C type, name) per argument, and the indices in COMMENTS of the\n'
            'comments that describe it.\n\n'
            'Written by tools/generate_bindings.py; do not edit.\n"""\n\n'
            "COMMENTS = " + pprint.pformat(comments, width=99) + "\n\n"
            "EXPORTS = " + pprint.pformat(rows, width=99) + "\n")


def pascal_type(ctype):
    if ctype.endswith("*"):
        return PASCAL_TYPES[ctype[:-1]][1]
    return PASCAL_TYPES[ctype][0]


def pascal_name(name):
    """An argument name, escaped with & where it is a Pascal reserved word."""
    return "&" + name if name.lower() in PASCAL_RESERVED else name


def pascal_comment(text, indent):
    text = text.replace("{", "(").replace("}", ")")
    return "\n".join((indent + "{ " if i == 0 else indent + "  ") + line if line else ""
                     for i, line in enumerate(text.splitlines())) + " }\n"


def pascal_unit(exports, layout, ordinals):
    out = [PASCAL_HEAD]
    declarations = {name: (result, arguments) for name, result, arguments, _ in exports}
    for kind, text in layout:
        if kind == "comment":
            out.append("\n" + pascal_comment(text, ""))
            continue
        name = text
        result, arguments = declarations[name]
        params = "; ".join(f"{pascal_name(arg)}: {pascal_type(ctype)}"
                           for ctype, arg in arguments)
        if result == "void":
            head = f"procedure {name}({params})"
        else:
            head = f"function {name}({params}): {pascal_type(result)}"
        out.append(f"{head};\n  {{$IFDEF KORVA_STDCALL}}stdcall{{$ELSE}}cdecl{{$ENDIF}};"
                   f" external KorvaLibrary {{$IFDEF KORVA_BY_ORDINAL}}index {ordinals[name]}"
                   f"{{$ELSE}}name '{name}'{{$ENDIF}};\n")
    out.append(PASCAL_TAIL)
    return "".join(out)


PASCAL_HEAD = """\
{ korva.pas: the KORVA library for Free Pascal and Delphi.

  Every export of korva.h, with the same names, argument order and types.
  On 32-bit Windows the functions are stdcall in KORVA.dll, imported by name,
  or by their fixed ordinals when KORVA_BY_ORDINAL is defined; elsewhere they
  are cdecl in the shared library korva (libkorva.so).

  Vectors are passed as the address of element 0 (for example @Samples[0]);
  int32_t is TKorvaInt32 (LongInt in Free Pascal, Integer in Delphi), uint32_t
  TKorvaUInt32, int16_t SmallInt, float Single, double Double. A procedure
  for CallBack is declared stdcall on 32-bit Windows and cdecl elsewhere,
  like TKorvaProc.

  Written by tools/generate_bindings.py from korva.h; do not edit. }
unit korva;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

{$IF DEFINED(MSWINDOWS) AND NOT DEFINED(WIN64)}
  {$DEFINE KORVA_STDCALL}
{$IFEND}

const
{$IFDEF KORVA_STDCALL}
  KorvaLibrary = 'KORVA.dll';
{$ELSE}
  KorvaLibrary = 'korva';
{$ENDIF}

type
{$IFDEF FPC}
  TKorvaInt32 = LongInt;
  TKorvaUInt32 = LongWord;
{$ELSE}
  TKorvaInt32 = Integer;
  TKorvaUInt32 = Cardinal;
{$ENDIF}
  PKorvaInt32 = ^TKorvaInt32;
  PKorvaPDouble = ^PDouble;
  { A procedure of the caller, taking no arguments. }
  TKorvaProc = procedure; {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF};
"""

PASCAL_TAIL = """
implementation

end.
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail if a committed file is not up to date")
    parser.add_argument("--source", type=pathlib.Path, default=ROOT,
                        help="the tree whose korva.h and ExportTable.inc are read")
    options = parser.parse_args()
    exports, layout = read_header(options.source / HEADER.relative_to(ROOT))
    ordinals = read_ordinals(options.source / EXPORT_TABLE.relative_to(ROOT))
    missing = sorted(set(ordinals) ^ {name for name, *_ in exports})
    if missing:
        sys.exit(f"korva.h and the export table disagree on: {', '.join(missing)}")
    stale = []
    for path, text in ((PYTHON_OUT, python_module(exports, ordinals)),
                       (PASCAL_OUT, pascal_unit(exports, layout, ordinals))):
        if options.check:
            if not path.exists() or path.read_text() != text:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if stale:
        sys.exit(f"out of date (run tools/generate_bindings.py): {', '.join(stale)}")


if __name__ == "__main__":
    main()
