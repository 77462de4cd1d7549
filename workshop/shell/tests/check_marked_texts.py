"""Finds the texts that C++ sources mark for translation in a way lupdate does not read, so
that they never reach the translation sources and always show in English:

- a literal handed to a function or macro that hands it on to be translated
  (`say("Save")` where `QString say(const char* text)` returns `tr(text)`, or a local
  `#define TR(text) QT_TRANSLATE_NOOP("Context", text)`);
- a literal translated under a context that is no literal
  (`QCoreApplication::translate(context, "Name")`);
- a text marked under one context and handed to a function that asks for it in another
  (`say(QT_TRANSLATE_NOOP("Other", "Save"))` where `say` translates in "Context");
- a function named tr that translates in another context than the namespace it stands in
  (lupdate takes its calls for tr() and files them under the namespace).

    python3 check_marked_texts.py [--root DIR] [PATH...]

PATHs are files or folders (searched for .cpp and .h, as lupdate is); without any, the
folders whose texts the workshop shows (update_translations.py's list) below DIR. Exit code
1 with one line per fault: the file, the line and what lupdate misses."""

import argparse
import importlib.util
import os
import re
import sys

# The marks lupdate reads: the argument positions of the context (None: the class or
# namespace around a tr call) and of the text.
MARKS = {
    "tr": (None, 0),
    "trUtf8": (None, 0),
    "translate": (0, 1),
    "QT_TR_NOOP": (None, 0),
    "QT_TR_NOOP_UTF8": (None, 0),
    "QT_TR_N_NOOP": (None, 0),
    "QT_TRANSLATE_NOOP": (0, 1),
    "QT_TRANSLATE_NOOP_UTF8": (0, 1),
    "QT_TRANSLATE_NOOP3": (0, 1),
    "QT_TRANSLATE_N_NOOP": (0, 1),
    "QT_TRANSLATE_N_NOOP3": (0, 1),
}
# translate is a member of painters and transforms too: only the application's is a mark.
TRANSLATE_OWNERS = {"QCoreApplication", "QApplication", "QGuiApplication"}
NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof"}
BEFORE_BODY = {"const", "noexcept", "override", "final", "mutable"}

TOKEN = re.compile(
    r"""(?P<space>\s+)
      | (?P<comment>//[^\n]*|/\*.*?\*/)
      | (?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)"
      | (?:u8|u|U|L)?"(?P<string>(?:[^"\\\n]|\\.)*)"
      | (?P<char>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
      | (?P<ident>[A-Za-z_]\w*)
      | (?P<number>\.?\d(?:[eEpP][+-]|[\w.'])*)
      | (?P<punct>::|->|.)""",
    re.VERBOSE | re.DOTALL,
)

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def decode_escape(code):
    if code[0] == "x":
        return chr(int(code[1:], 16))
    if code[0] in "01234567":
        return chr(int(code, 8))
    return ESCAPES.get(code, code)


def unescape(text):
    return re.sub(r"\\(x[0-9a-fA-F]+|[0-7]{1,3}|.)", lambda m: decode_escape(m.group(1)), text, flags=re.DOTALL)


class Token:
    __slots__ = ("kind", "value", "line")

    def __init__(self, kind, value, line):
        self.kind = kind
        self.value = value
        self.line = line


def tokenize(source, line=1):
    """The tokens of C++ code without comments and spaces; a string's value is its text."""
    tokens = []
    for match in TOKEN.finditer(source):
        kind = match.lastgroup
        if kind in ("space", "comment", "raw"):
            if kind == "raw":
                tokens.append(Token("string", match.group("raw"), line))
            line += match.group(0).count("\n")
        elif kind == "string":
            tokens.append(Token("string", unescape(match.group("string")), line))
        else:
            tokens.append(Token(kind, match.group(kind), line))
    return tokens


def split_source(source):
    """The code with its preprocessor lines blanked, and each #define's text and line."""
    code = []
    defines = []
    lines = source.split("\n")
    index = 0
    while index < len(lines):
        first = index
        text = lines[index]
        while text.endswith("\\") and index + 1 < len(lines):
            index += 1
            text = text[:-1] + " " + lines[index]
        directive = text.lstrip()
        if directive.startswith("#"):
            directive = directive[1:].lstrip()
            if directive.startswith("define"):
                defines.append((directive[len("define"):], first + 1))
            code.extend([""] * (index - first + 1))
        else:
            code.extend(lines[first:index + 1])
        index += 1
    return "\n".join(code), defines


def is_punct(token, value):
    return token.kind == "punct" and token.value == value


def closing(tokens, start):
    """The index of the bracket that closes the one at start."""
    opening = tokens[start].value
    close = {"(": ")", "{": "}", "[": "]"}[opening]
    depth = 0
    for index in range(start, len(tokens)):
        if tokens[index].kind != "punct":
            continue
        if tokens[index].value == opening:
            depth += 1
        elif tokens[index].value == close:
            depth -= 1
            if depth == 0:
                return index
    return len(tokens) - 1


def arguments(tokens, open_index):
    """The arguments of the call whose '(' is at open_index, as lists of tokens."""
    end = closing(tokens, open_index)
    args = [[]]
    depth = 0
    for token in tokens[open_index + 1:end]:
        if token.kind == "punct":
            if token.value in "([{":
                depth += 1
            elif token.value in ")]}":
                depth -= 1
            elif token.value == "," and depth == 0:
                args.append([])
                continue
        args[-1].append(token)
    return [] if args == [[]] else args


def literal(arg):
    """The text of an argument that is a literal (or adjacent ones), else None."""
    if arg and all(token.kind == "string" for token in arg):
        return "".join(token.value for token in arg)
    return None


def parameter_names(args):
    """The names of a declaration's parameters (None for one without a name)."""
    names = []
    for arg in args:
        head = []
        for token in arg:
            if is_punct(token, "="):
                break
            head.append(token)
        idents = [token.value for token in head if token.kind == "ident"]
        names.append(idents[-1] if len(idents) >= 2 else None)
    return names


class Scope:
    """A function's or macro's parameters and the tokens of its body."""

    def __init__(self, name, parameters, start, end, namespace, hidden, is_lambda=False):
        self.name = name
        self.parameters = parameters
        self.start = start
        self.end = end
        self.namespace = namespace
        self.hidden = hidden  # in an unnamed namespace: no other file calls it
        self.is_lambda = is_lambda
        # Where its own file can call it: a lambda's name lives until its function ends.
        self.reach = (0, float("inf"))


class Wrapper:
    """A function or macro that hands one of its parameters on to be translated: the position
    of that parameter and the context it asks in: ("literal", text), ("parameter", position)
    or ("other", None) (a class's tr, or a context that is not known here)."""

    def __init__(self, name, text_at, context):
        self.name = name
        self.text_at = text_at
        self.context = context


def namespaces_of_braces(tokens):
    """For every '{', the named namespaces around it ("A::B", unnamed ones left out) and
    whether an unnamed one is among them."""
    stack = []
    around = {}
    for index, token in enumerate(tokens):
        if is_punct(token, "{"):
            around[index] = ("::".join(name for name in stack if name), "" in stack)
            back = index - 1
            while back >= 0 and (tokens[back].kind == "ident" or is_punct(tokens[back], "::")):
                back -= 1
            run = tokens[back + 1:index]
            if run and run[0].value == "namespace":
                stack.append("".join(t.value for t in run[1:]))
            elif back >= 0 and tokens[back].value == "namespace":
                stack.append("".join(t.value for t in run))
            elif run and run[0].value == "inline" and len(run) > 1 and run[1].value == "namespace":
                stack.append("".join(t.value for t in run[2:]))
            else:
                stack.append(None)
        elif is_punct(token, "}") and stack:
            stack.pop()
    return around


def opening(tokens, close_index):
    """The index of the bracket that the one at close_index closes."""
    close = tokens[close_index].value
    open_char = {")": "(", "}": "{", "]": "["}[close]
    depth = 0
    for index in range(close_index, -1, -1):
        if is_punct(tokens[index], close):
            depth += 1
        elif is_punct(tokens[index], open_char):
            depth -= 1
            if depth == 0:
                return index
    return 0


def function_name(tokens, open_index):
    """The name of a function whose parameters open at open_index: the function's own, or
    the variable a lambda is given to ("auto say = [](const char* text) {"), with whether it
    is a lambda; else None."""
    before = open_index - 1
    if before < 0:
        return None
    if tokens[before].kind == "ident":
        return (tokens[before].value, False) if tokens[before].value not in NOT_FUNCTIONS else None
    if is_punct(tokens[before], "]"):
        capture = opening(tokens, before)
        if capture >= 2 and is_punct(tokens[capture - 1], "=") and tokens[capture - 2].kind == "ident":
            return (tokens[capture - 2].value, True)
    return None


def function_scopes(tokens):
    """The named functions (and lambdas given to a name) defined in the tokens."""
    around = namespaces_of_braces(tokens)
    scopes = []
    for index, token in enumerate(tokens):
        if not is_punct(token, "{"):
            continue
        back = index - 1
        while back >= 0 and tokens[back].kind == "ident" and tokens[back].value in BEFORE_BODY:
            back -= 1
        # A trailing return type: "-> QString", "-> std::optional<int>".
        arrow = back
        while arrow >= 0 and (tokens[arrow].kind == "ident" or tokens[arrow].value in ("::", "<", ">", "*", "&")):
            arrow -= 1
        if arrow >= 0 and arrow < back and is_punct(tokens[arrow], "->"):
            back = arrow - 1
        if back < 0 or not is_punct(tokens[back], ")"):
            continue
        open_index = opening(tokens, back)
        named = function_name(tokens, open_index)
        if named is None:
            continue
        parameters = parameter_names(arguments(tokens, open_index))
        namespace, hidden = around[index]
        scopes.append(Scope(named[0], parameters, index, closing(tokens, index), namespace, hidden, named[1]))
    for scope in scopes:
        if scope.is_lambda:
            owners = [o for o in scopes if o.start < scope.start and scope.end <= o.end]
            end = max(o.start for o in owners) if owners else None
            scope.reach = (scope.start, next((o.end for o in owners if o.start == end), len(tokens)))
    return scopes


def mark_at(tokens, index):
    """The argument positions (context, text) of a mark that starts at index, else None."""
    token = tokens[index]
    if token.kind != "ident" or token.value not in MARKS:
        return None
    if index + 1 >= len(tokens) or not is_punct(tokens[index + 1], "("):
        return None
    if token.value == "translate" and (
            index < 2 or tokens[index - 1].value != "::" or tokens[index - 2].value not in TRANSLATE_OWNERS):
        return None
    return MARKS[token.value]


def classify(arg, parameters):
    text = literal(arg)
    if text is not None:
        return ("literal", text)
    if len(arg) == 1 and arg[0].kind == "ident" and arg[0].value in parameters:
        return ("parameter", parameters.index(arg[0].value))
    return ("other", None)


def marks_in(tokens, scope_at):
    """Every mark in the tokens: (index, context, text, scope), each argument classified."""
    for index in range(len(tokens)):
        positions = mark_at(tokens, index)
        if positions is None:
            continue
        context_at, text_at = positions
        args = arguments(tokens, index + 1)
        scope = scope_at(index)
        parameters = scope.parameters if scope else []
        text = classify(args[text_at], parameters) if text_at < len(args) else ("other", None)
        if context_at is None:
            context = ("other", None)
        elif context_at < len(args):
            context = classify(args[context_at], parameters)
        else:
            context = ("other", None)
        yield index, context, text, scope


def noop_mark(arg):
    """(context, text) of an argument that is one QT_TRANSLATE_NOOP mark of literals, else None."""
    if len(arg) < 3 or not arg[0].value.startswith("QT_") or mark_at(arg, 0) is None:
        return None
    if closing(arg, 1) != len(arg) - 1:
        return None
    context_at, text_at = mark_at(arg, 0)
    args = arguments(arg, 1)
    if context_at is None or max(context_at, text_at) >= len(args):
        return None
    context, text = literal(args[context_at]), literal(args[text_at])
    return (context, text) if context is not None and text is not None else None


MARK_CALL = re.compile(r"\b(?:%s)\s*\(" % "|".join(MARKS))


class SourceFile:
    """A source read whole; its tokens are made only when it marks a text or calls a wrapper."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8", errors="replace") as f:
            self.source = f.read()
        self.includes = {os.path.splitext(os.path.basename(name))[0] for name in re.findall(
            r'#\s*include\s*"([^"]+)"', self.source)}
        self.stem = os.path.splitext(os.path.basename(path))[0]
        self.wrappers = []  # (wrapper, scope)
        self.tokens = None
        if MARK_CALL.search(self.source):
            self.parse()

    def parse(self):
        code, defines = split_source(self.source)
        self.tokens = tokenize(code)
        self.functions = function_scopes(self.tokens)
        self.macros = []
        for text, line in defines:
            match = re.match(r"\s*([A-Za-z_]\w*)\(([^)]*)\)(.*)", text, re.DOTALL)
            if match:
                parameters = [p.strip() for p in match.group(2).split(",")]
                self.macros.append((Scope(match.group(1), parameters, 0, 0, "", True), tokenize(match.group(3), line)))

    def calls_any(self, wrappers):
        names = {entry[0].name for entry in wrappers}
        return bool(names) and re.search(r"\b(?:%s)\s*\(" % "|".join(map(re.escape, names)), self.source)

    def scope_at(self, index):
        inner = None
        for scope in self.functions:
            if scope.start <= index <= scope.end and (inner is None or scope.start > inner.start):
                inner = scope
        return inner

    def lends(self, other):
        """The wrappers of this file that the other file can call: all of its own, else the
        functions outside unnamed namespaces when it includes a header of this file's name."""
        if other is self:
            return self.wrappers
        if self.stem not in other.includes:
            return []
        return [entry for entry in self.wrappers if not entry[1].hidden and not entry[1].is_lambda]

    def add(self, wrapper, scope):
        # A function named like a mark is read by lupdate as that mark; the namespace it
        # stands in is then the context lupdate files its texts under.
        if wrapper.name in MARKS and wrapper.context == ("literal", scope.namespace):
            return False
        if any(known[1] is scope for known in self.wrappers):
            return False
        self.wrappers.append((wrapper, scope))
        return True


def find_own_wrappers(file):
    for scope, body in file.macros:
        for _, context, text, _ in marks_in(body, lambda index, scope=scope: scope):
            if text[0] == "parameter":
                file.add(Wrapper(scope.name, text[1], context), scope)
    for _, context, text, scope in marks_in(file.tokens, file.scope_at):
        if text[0] == "parameter" and scope is not None:
            file.add(Wrapper(scope.name, text[1], context), scope)


def calls(tokens, wrappers, in_macro=False):
    """Every call of a wrapper in the tokens: (index, wrapper, arguments). Of two of one name,
    the innermost that reaches the call; a macro's body calls only whole functions."""
    names = {entry[0].name for entry in wrappers}
    for index, token in enumerate(tokens):
        if token.kind != "ident" or token.value not in names:
            continue
        if index + 1 >= len(tokens) or not is_punct(tokens[index + 1], "("):
            continue
        if index >= 1 and tokens[index - 1].value in (".", "->"):
            continue
        reaching = [entry for entry in wrappers if entry[0].name == token.value and (
            not entry[1].is_lambda if in_macro else entry[1].reach[0] <= index <= entry[1].reach[1])]
        if reaching:
            wrapper = max(reaching, key=lambda entry: entry[1].reach[0])[0]
            yield index, wrapper, arguments(tokens, index + 1)


def find_forwarding_wrappers(file, visible):
    """Functions that hand a parameter on to a wrapper; True when the file gained one."""
    grown = False
    for index, wrapper, args in calls(file.tokens, visible):
        scope = file.scope_at(index)
        if scope is None or scope.name == wrapper.name or wrapper.text_at >= len(args):
            continue
        text = classify(args[wrapper.text_at], scope.parameters)
        if text[0] != "parameter":
            continue
        context = wrapper.context
        if context[0] == "parameter":
            context = classify(args[context[1]], scope.parameters) if context[1] < len(args) else ("other", None)
        grown = file.add(Wrapper(scope.name, text[1], context), scope) or grown
    return grown


def asked_context(wrapper, args):
    context = wrapper.context
    if context[0] == "parameter":
        text = literal(args[context[1]]) if context[1] < len(args) else None
        return text
    return context[1] if context[0] == "literal" else None


def faults_of(file, visible):
    faults = []

    def fault(line, message):
        faults.append("%s:%d: %s" % (file.path, line, message))

    streams = [(file.tokens, file.scope_at, None)]
    streams += [(body, lambda index, scope=scope: scope, scope.name) for scope, body in file.macros]
    for tokens, scope_at, inside in streams:
        for index, context, text, _ in marks_in(tokens, scope_at):
            has_context = MARKS[tokens[index].value][0] is not None
            if text[0] == "literal" and has_context and context[0] != "literal":
                fault(tokens[index].line,
                    "%r is translated under a context that is no literal: lupdate does not see it" % text[1])
        for index, wrapper, args in calls(tokens, visible, inside is not None):
            if wrapper.name == inside or wrapper.text_at >= len(args):
                continue
            arg = args[wrapper.text_at]
            text = literal(arg)
            asked = asked_context(wrapper, args)
            if text is not None and wrapper.name in MARKS:
                fault(tokens[index].line, "%r is handed to %s, which asks for it in %r: lupdate files it under "
                    "the namespace around the call" % (text, wrapper.name, asked))
            elif text is not None:
                fault(tokens[index].line,
                    "%r is handed to %s, which translates it: lupdate does not see it" % (text, wrapper.name))
            else:
                marked = noop_mark(arg)
                if marked is not None and asked is not None and marked[0] != asked:
                    fault(tokens[index].line, "%r is marked in %r, but %s asks for it in %r" % (
                        marked[1], marked[0], wrapper.name, asked))
    return faults


def source_files(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for folder, folders, names in os.walk(path):
            folders.sort()
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def translated_folders(root):
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location(
        "update_translations", os.path.join(here, "..", "language", "update_translations.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return [os.path.join(root, folder) for folder in module.FOLDERS]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "../../..")))
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    paths = args.paths or translated_folders(args.root)
    files = [SourceFile(path) for path in source_files(paths)]
    if not files:
        print("no C++ sources in " + " ".join(paths))
        return 1
    for file in files:
        if file.tokens is not None:
            find_own_wrappers(file)

    def visible(file):
        seen = list(file.wrappers)
        for other in files:
            if other.wrappers and other is not file:
                seen += other.lends(file)
        return seen

    # Wrappers of wrappers, until no file gains one; a file that marks nothing is read only
    # when it calls a wrapper it can see.
    while True:
        grown = False
        for file in files:
            seen = visible(file)
            if file.tokens is None and file.calls_any(seen):
                file.parse()
            if file.tokens is not None:
                grown = find_forwarding_wrappers(file, seen) or grown
        if not grown:
            break
    faults = []
    for file in files:
        if file.tokens is not None:
            faults += faults_of(file, visible(file))
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
