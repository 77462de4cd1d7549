"""Lists the texts of the field program as it asks for them at run time, each with its
translation context, and checks the translation sources beside this script against them.

    python3 field/kit/resources/lang/field_texts.py [--root DIR] list
    python3 field/kit/resources/lang/field_texts.py [--root DIR] check [TS...]
    python3 field/kit/resources/lang/field_texts.py [--root DIR] rename [TS...]
    python3 field/kit/resources/lang/field_texts.py [--root DIR] titles

lupdate cannot be used here: the field code asks through small wrappers (a file's own
tr(), a lambda named tr, Library's two-argument tr) whose contexts lupdate reads as the
wrapper's namespace or the enclosing class. This scanner follows the code's own forms:
QCoreApplication::translate("Context", "text"), QT_TRANSLATE_NOOP("Context", "text"), a
wrapper whose body asks translate("Context", text) (then calls to it, also as d::tr), a
wrapper taking the context as its first argument, and a class's tr("text"), whose context
is the class's name with its namespaces as the meta-object gives it. A context may be a
character array of the file (constexpr char kContext[] = "Context"); one that is neither
such a constant nor the wrapper's own argument is a fault of check, since its texts would
be missed.

rename follows classes that moved into a namespace: a context of a source that the code no
longer asks for is renamed to the one context the code asks for that ends in "::" and its
name, so the translations stay with their texts.

check exits 1 with one line per text that has no finished translation in a source, and per
translation whose place markers (%1...), line breaks or HTML tags differ from its text.

titles exits 1 with one line per message box whose title is English under every language: a
literal (or a QString made of one) given as the title of a box helper, of a box made with its
title, or of a function of the same file that passes its parameter on as a box's title."""

import argparse
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

FOLDERS = ["field/kit", "field/drawing", "field/model", "field/library", "field/core", "field/projects", "field/measuring", "field/settings", "field/transfer", "field/commands", "field/modes", "field/shell", "manager"]
# Files of the libraries below that ask for a text of their own in the program's language.
FILES = ["common/measurement/MsrFile.cpp", "common/sketch/ShapeSize.cpp"]
SKIPPED = {"tests", "fuzz", "bench"}

STRING = r'"(?:[^"\\\n]|\\.)*"'
LITERALS = r'(?:%s\s*)+' % STRING


def sources(root):
    for folder in FOLDERS:
        top = os.path.join(root, folder)
        for base, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED)
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(base, name)
    for name in FILES:
        if os.path.isfile(os.path.join(root, name)):
            yield os.path.join(root, name)


def strip_comments(text):
    # Blanks comments and keeps offsets, so positions stay comparable.
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def unquote(literals):
    parts = re.findall(STRING, literals)
    text = "".join(p[1:-1] for p in parts)
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
    def one(m):
        if m.group(1) in "uU":
            return chr(int(m.group(2), 16))
        return escapes.get(m.group(1), m.group(0))

    # A universal character name stands for its character, as the compiler reads it.
    return re.sub(r"\\(u(?=[0-9A-Fa-f]{4})|U(?=[0-9A-Fa-f]{8})|.)((?<=u)[0-9A-Fa-f]{4}|(?<=U)[0-9A-Fa-f]{8})?", one, text)


class Scope:
    def __init__(self, kind, name, depth):
        self.kind, self.name, self.depth = kind, name, depth


# The mark of a context the scan cannot read (a name that is no character array of the file).
UNREADABLE = "!"


def scan_file(path, classes):
    """Returns [(context, text, comment, where)] and records the file's classes in classes."""
    text = strip_comments(open(path, encoding="utf-8").read())
    found = []
    stack = []  # scopes open at this point
    wrappers = []  # (name, context or None for "first argument", depth it lives until)
    depth = 0
    pending = None  # what the next "{" opens
    # The file's named contexts: constexpr char kContext[] = "Context";
    constants = {m.group(1): unquote(m.group(2)) for m in re.finditer(
        r'\b(?:static\s+)?(?:constexpr|const)\s+char\s+(\w+)\s*\[\s*\]\s*=\s*(%s)\s*;' % LITERALS, text)}
    token = re.compile(
        r'(?P<str>%s)|(?P<ns>\bnamespace\s+(?P<nsname>[\w:]+)?\s*\{)|(?P<alias>\bnamespace\s+\w+\s*=)'
        r'|(?P<cls>\b(?:class|struct)\s+(?:\w+\s+)?(?P<clsname>\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{)'
        r'|(?P<wrapper>\bQString\s+(?P<wname>\w+)\s*\(\s*const\s+char\s*\*\s*\w+\s*(?P<wmore>,[^)]*)?\)\s*(?:const\s*)?\{)'
        r'|(?P<lambda>\b(?:const\s+)?auto\s+(?P<lname>\w+)\s*=\s*\[[^\]]*\]\s*\([^)]*\)\s*(?:->\s*\w+\s*)?\{)'
        r'|(?P<named>\b(?:\w+::)*translate\s*\(\s*(?P<namedctx>[A-Za-z_]\w*)\s*,\s*(?P<namedargs>%s(?:,\s*%s)?))'
        r'|(?P<call>\b(?P<callqual>(?:\w+::)*)(?P<callname>\w+)\s*\(\s*(?P<args>%s(?:,\s*%s){0,2}))'
        r'|(?P<func>(?P<qual>(?:\w+::)+)~?\w+\s*\()'
        r'|(?P<open>\{)|(?P<close>\})|(?P<semi>;)' % (STRING, LITERALS, LITERALS, LITERALS, LITERALS))
    def note(context, literals, first):
        comment = literals[first + 1] if len(literals) > first + 1 else None
        found.append((context, literals[first], comment, where))
    func_qual = None
    for m in token.finditer(text):
        where = "%s:%d" % (path, text.count("\n", 0, m.start()) + 1)
        if m.group("str") or m.group("alias"):
            continue
        if m.group("ns"):
            depth += 1
            stack.append(Scope("namespace", m.group("nsname") or "", depth))
            continue
        if m.group("cls"):
            depth += 1
            outer = [s.name for s in stack if s.kind in ("namespace", "class") and s.name]
            name = m.group("clsname")
            classes.setdefault(name, set()).add("::".join(outer + [name]))
            stack.append(Scope("class", name, depth))
            continue
        if m.group("wrapper") or m.group("lambda"):
            depth += 1
            body = text[m.end():m.end() + 300]
            asked = re.match(r'\s*return\s+Q(?:Core)?Application::translate\(\s*(?:(%s)|(\w+))\s*,' % STRING, body)
            if asked:
                name = m.group("wname") or m.group("lname")
                head = m.group(0)
                first = re.search(r'\(\s*const\s+char\s*\*\s*(\w+)', head[head.rfind("("):])
                if asked.group(1):
                    context = unquote(asked.group(1))
                elif asked.group(2) in constants:
                    context = constants[asked.group(2)]
                elif first and first.group(1) == asked.group(2):
                    context = None
                else:
                    context = UNREADABLE + asked.group(2)
                # A lambda lives to the end of the block it is declared in, a function to the file's end.
                until = depth - 1 if m.group("lambda") else 0
                wrappers.append((name, context, until))
            stack.append(Scope("block", "", depth))
            continue
        if m.group("func"):
            # The first qualified name of a definition is its own; those of its initialisers follow.
            if func_qual is None and not any(s.kind == "block" for s in stack):
                func_qual = m.group("qual")[:-2]
            continue
        if m.group("named"):
            literals = [unquote(a) for a in re.findall(LITERALS, m.group("namedargs"))]
            context = constants.get(m.group("namedctx"), UNREADABLE + m.group("namedctx"))
            note(context, literals, 0)
            continue
        if m.group("call"):
            name, args = m.group("callname"), m.group("args")
            literals = [unquote(a) for a in re.findall(LITERALS, args)]
            if name in ("translate", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3") and len(literals) >= 2:
                note(literals[0], literals, 1)
                continue
            wrapper = next((w for w in reversed(wrappers) if w[0] == name), None)
            if wrapper:
                if wrapper[1] is None and len(literals) >= 2:
                    note(literals[0], literals, 1)
                elif wrapper[1] is not None:
                    note(wrapper[1], literals, 0)
                continue
            if name == "tr":
                owner = [s.name for s in stack if s.kind == "class"]
                if m.group("callqual"):
                    # Class::tr asks in that class's context wherever it is written.
                    note("?" + m.group("callqual")[:-2], literals, 0)
                elif owner:
                    outer = [s.name for s in stack if s.kind in ("namespace", "class") and s.name]
                    note("?" + "::".join(outer), literals, 0)
                else:
                    spaces = [s.name for s in stack if s.kind == "namespace" and s.name]
                    note("?" + "::".join(spaces + [func_qual or "?"]), literals, 0)
            continue
        if m.group("open"):
            depth += 1
            stack.append(Scope("block", "", depth))
        elif m.group("close"):
            while stack and stack[-1].depth >= depth:
                stack.pop()
            depth -= 1
            wrappers = [w for w in wrappers if w[2] <= depth]
            if not any(s.kind == "block" for s in stack):
                func_qual = None
        elif m.group("semi") and not any(s.kind == "block" for s in stack):
            func_qual = None
    return found


def resolve(context, classes):
    """A class's tr() asks in the class's full name; the scan knows the name as written."""
    if not context.startswith("?"):
        return context
    written = context[1:]
    last = written.split("::")[-1]
    candidates = sorted(classes.get(last, ()))
    exact = [c for c in candidates if c == written or written.endswith("::" + c) or c.endswith("::" + written)]
    if len(exact) == 1:
        return exact[0]
    if exact:
        return max(exact, key=len) if written in exact else written
    return written


def texts(root):
    classes = {}
    raw = []
    for path in sources(root):
        raw += scan_file(path, classes)
    result = {}
    for context, text, comment, where in raw:
        result.setdefault((resolve(context, classes), text, comment), os.path.relpath(where, root))
    return result


def tags(text):
    return sorted(re.findall(r"</?\w+", text or ""))


def markers(text):
    return sorted(set(re.findall(r"%\d", text or "")))


def check(root, files):
    wanted = texts(root)
    faults = []
    for ts in files:
        have = {}
        for context in ET.parse(ts).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                done = translation is not None and (translation.text or "").strip() and \
                    translation.get("type") not in ("unfinished", "obsolete", "vanished")
                have[(name, message.findtext("source"), message.findtext("comment"))] = translation.text if done else None
        label = os.path.basename(ts)
        for (context, text, comment), where in sorted(wanted.items(), key=lambda i: (i[0][0], i[0][1], i[0][2] or "")):
            if context.startswith(UNREADABLE):
                faults.append("%s: %r is asked in the context %s, which the scan cannot read (%s)" % (
                    label, text, context[len(UNREADABLE):], where))
        for (context, text, comment), where in sorted(wanted.items(), key=lambda i: (i[0][0], i[0][1], i[0][2] or "")):
            if context.startswith(UNREADABLE):
                continue
            translated = have.get((context, text, comment))
            if translated is None:
                faults.append("%s: no translation of %s %r (%s)" % (label, context, text, where))
                continue
            if markers(text) != markers(translated):
                faults.append("%s: place markers differ: %s %r" % (label, context, text))
            if text.count("\n") != translated.count("\n"):
                faults.append("%s: line breaks differ: %s %r" % (label, context, text))
            if tags(text) != tags(translated):
                faults.append("%s: HTML differs: %s %r" % (label, context, text))
    for fault in faults:
        print(fault)
    return 1 if faults or not wanted or not files else 0


def rename(root, files):
    asked = {context for context, _, _ in texts(root)}
    for ts in files:
        with open(ts, encoding="utf-8") as f:
            text = f.read()
        for old in sorted(set(re.findall(r"<name>([^<]*)</name>", text)) - asked):
            new = [c for c in asked if c.endswith("::" + old)]
            if len(new) == 1:
                text = text.replace("<name>%s</name>" % old, "<name>%s</name>" % new[0])
                print("%s: %s -> %s" % (os.path.basename(ts), old, new[0]))
        with open(ts, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return 0


# The boxes whose titles stay English on purpose: the language loader's own, shown when the
# translation it was asked for could not be loaded (file, title).
ENGLISH_TITLES = {
    ("field/kit/TracelonApp.cpp", "No Language"),
    ("field/kit/TracelonApp.cpp", "No Font"),
}
# The touch kit's gallery is a program for its developers, not one of the shop's.
TITLE_SKIPPED = {"touchkit"}

BOX_HELPER = re.compile(r"\bMsgBox::(?:information|warning|critical|question|customButtons|show)\s*\(")
# The codes constructor of a box on the stack takes its title first.
BOX_CONSTRUCTOR = re.compile(r"\bMsgBox\s+\w+\s*\(")
TITLE_SETTER = re.compile(r"(?:->|\.)\s*(?:setWindowTitle|msgGroup\s*->\s*setTitle)\s*\(")
# A title that no translation can reach: a literal as it stands, in a wrapper that only makes it a
# QString, with or without its place markers filled.
LITERAL_TITLE = re.compile(
    r"^(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QString(?:::fromUtf8|::fromLatin1)?)\s*\(\s*)?"
    r"(%s)\s*\)?\s*(?:\.\s*arg\s*\(.*)?$" % LITERALS, re.S)


def arguments(text, start):
    """The arguments of the call whose "(" is just before start, as texts, split at top-level commas."""
    args, depth, i, begin = [], 0, start, start
    while i < len(text):
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append(text[begin:i].strip())
                return args
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[begin:i].strip())
            begin = i + 1
        i += 1
    return args


def title_source(argument, before):
    """What a title argument is: ("literal", its English text) when no translation reaches it,
    ("parameter", its start offset in before) when it is a QString parameter of the function it
    is written in, else None. A plain name is followed to the last QString of that name declared
    before the call: a local made from a literal counts as that literal."""
    m = LITERAL_TITLE.match(argument)
    if m:
        return ("literal", unquote(m.group(1)))
    if not re.fullmatch(r"\w+", argument):
        return None
    declared = list(re.finditer(r"\bQString\s*&?\s*%s\s*(=|\(|[,)])" % re.escape(argument), before))
    if not declared:
        return None
    last = declared[-1]
    if last.group(1) in ",)":
        return ("parameter", last.start())
    if last.group(1) == "(":
        value = arguments(before, last.end())
    else:
        stop = before.find(";", last.end())
        value = [before[last.end():stop if stop >= 0 else len(before)].strip()]
    found = title_source(value[0], "") if value else None
    return found if found and found[0] == "literal" else None


def enclosing_function(before, offset):
    """(name, parameter index) of the function whose parameter list holds offset, else None."""
    depth, i = 0, offset - 1
    while i >= 0:
        c = before[i]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                break
            depth -= 1
        elif c in "{};":
            return None
        i -= 1
    if i < 0:
        return None
    name = re.search(r"(\w+)\s*$", before[:i])
    if not name:
        return None
    return (name.group(1), len(arguments(before[:offset] + ")", i + 1)) - 1)


def untranslated_titles(root):
    """[(where, title)] of every message box whose title is English whatever the language: the
    box helpers' and constructor's titles and those of the file's own functions that pass a
    parameter on as a box's title."""
    found = []
    for path in sources(root):
        relative = os.path.relpath(path, root)
        if TITLE_SKIPPED & set(relative.split(os.sep)):
            continue
        text = strip_comments(open(path, encoding="utf-8").read())
        calls = []  # (start of the call, offset after its "(", title index, box constructor)
        for pattern, index in ((BOX_HELPER, 1), (BOX_CONSTRUCTOR, 0), (TITLE_SETTER, 0)):
            for m in pattern.finditer(text):
                if pattern is TITLE_SETTER and not re.search(r"MsgBox", text[max(0, m.start() - 2000):m.start()]):
                    continue
                calls.append((m.start(), m.end(), index, pattern is BOX_CONSTRUCTOR))
        wrappers = set()
        while calls:
            start, open_, index, constructor = calls.pop()
            args = arguments(text, open_)
            # A box made with its parent only gets its title set later.
            if (constructor and len(args) < 3) or len(args) <= index:
                continue
            source = title_source(args[index], text[:start])
            if source is None:
                continue
            if source[0] == "parameter":
                wrapper = enclosing_function(text[:start], source[1])
                if wrapper and wrapper not in wrappers:
                    wrappers.add(wrapper)
                    # Called plainly or through its namespace (d::box), never as the box's own.
                    call = re.compile(r"(?<![\w:.>])((?:\w+::)*)%s\s*\(" % re.escape(wrapper[0]))
                    calls += [(w.start(), w.end(), wrapper[1], False) for w in call.finditer(text)
                              if not w.group(1).endswith("MsgBox::")]
                continue
            if (relative.replace(os.sep, "/"), source[1]) in ENGLISH_TITLES:
                continue
            found.append(("%s:%d" % (relative, text.count("\n", 0, start) + 1), source[1]))
    return sorted(set(found), key=lambda f: (f[0].rsplit(":", 1)[0], int(f[0].rsplit(":", 1)[1]), f[1]))


def titles(root):
    faults = untranslated_titles(root)
    for where, title in faults:
        print("%s: message box title %r is not translated" % (where, title))
    return 1 if faults else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "../../../..")))
    parser.add_argument("command", choices=["list", "check", "rename", "titles"])
    parser.add_argument("ts", nargs="*")
    args = parser.parse_args()
    if args.command == "list":
        for (context, text, comment), where in sorted(texts(args.root).items(), key=lambda i: (i[0][0], i[0][1], i[0][2] or "")):
            print("%s\t%r\t%r\t%s" % (context, text, comment, where))
        return 0
    if args.command == "titles":
        return titles(args.root)
    files = args.ts or sorted(glob.glob(os.path.join(here, "*.ts")))
    if args.command == "rename":
        return rename(args.root, files)
    return check(args.root, files)


if __name__ == "__main__":
    sys.exit(main())
