"""KORVA for Python: every export of the library as a function on numpy arrays.

The library is loaded from the path in the KORVA_LIBRARY environment
variable, else from a libkorva.so* beside this package, else from the
system's library path.

Each function keeps the export's name and takes its arguments in the
header's order, grouped for Python:

- first the arguments the caller must give: scalars, input vectors, vectors
  updated in place, and the starting value of a variable the call updates;
- then the output vectors, optional: given, they are filled; left out, they
  are allocated (zeroed) with the length the call writes;
- then, keyword-only, the counts (taken from the arrays when left out) and
  scratch vectors.

The result is the export's own result, then the output vectors, then the
final values of the variables it writes; a single value is returned as
itself, none as None. Vectors updated in place are not returned.

Arrays must be one-dimensional, C-contiguous numpy arrays of exactly the
element type of the argument (float32, float64, int16 or int32): a wrong
type raises TypeError; a non-contiguous or read-only array, a length other
than the one the call reads or writes, or a count the export cannot take
raises ValueError, before the library is called.

MakeFreq writes one block of the length InitDDS set last; the package keeps
that length from its own InitDDS calls (2048 before the first), so the table
oscillator must not be initialised by other code in the same process.
"""

import ctypes
import ctypes.util
import inspect
import os
import pathlib
import re

import numpy as np

from ._header import COMMENTS, EXPORTS
from ._roles import ROLES

__all__ = [name for name, *_ in EXPORTS]

if os.name == "nt":
    _Library, _ProcType = ctypes.WinDLL, ctypes.WINFUNCTYPE
else:
    _Library, _ProcType = ctypes.CDLL, ctypes.CFUNCTYPE


def _load():
    path = os.environ.get("KORVA_LIBRARY")
    if not path:
        beside = sorted(pathlib.Path(__file__).parent.glob("libkorva.so*"))
        path = str(beside[0]) if beside else ctypes.util.find_library("korva")
    path = path or ("KORVA.dll" if os.name == "nt" else "libkorva.so.1")
    try:
        library = _Library(path)
    except OSError as error:
        raise ImportError(f"cannot load the KORVA library {path!r} ({error}); "
                          "set KORVA_LIBRARY to the path of libkorva.so") from None
    missing = [name for name, *_ in EXPORTS if not hasattr(library, name)]
    if missing:
        raise ImportError(f"the KORVA library {path!r} lacks {len(missing)} exports "
                          f"({', '.join(missing[:3])}, ...): it is older than this package")
    return library


_lib = _load()

_ARRAY_TYPES = {"float*": np.float32, "double*": np.float64, "int16_t*": np.int16,
                "int32_t*": np.int32, "double**": np.float64}
_SCALAR_TYPES = {"float": ctypes.c_float, "double": ctypes.c_double,
                 "int16_t": ctypes.c_int16, "int32_t": ctypes.c_int32,
                 "uint32_t": ctypes.c_uint32}
_INTEGER_RANGES = {"int16_t": (-2**15, 2**15 - 1), "int32_t": (-2**31, 2**31 - 1),
                   "uint32_t": (0, 2**32 - 1)}
_REFERENCE_TYPES = {"float*": ctypes.c_float, "double*": ctypes.c_double}

_VECTOR_ROLES = {"in", "io", "out", "work", "last", "curin", "curio", "curout"}
_WRITTEN_ROLES = {"io", "out", "work", "curio", "curout"}
_OPTIONAL_ROLES = {"out", "curout"}
_ROLE = re.compile(r"^(?P<role>[a-z]+)(?:\[(?P<length>.+)\]|=(?P<count>.+))?$")

# The table oscillator's block length: library state, set by InitDDS.
_state = {"dds_block": 2048}
_LARGEST_DDS_BLOCK = 65536


class _Missing(Exception):
    """A count needs the length of an output vector that was not given."""


class _Absent:
    def __init__(self, name):
        self.name = name

    def __len__(self):
        raise _Missing(self.name)


def _log2(value):
    if value < 1 or value & (value - 1):
        raise ValueError(f"{value} is not a power of two")
    return value.bit_length() - 1


class _Argument:
    def __init__(self, ctype, name, token, export):
        match = _ROLE.match(token)
        if not match:
            raise ValueError(f"{export}: bad role {token!r} for {name}")
        self.ctype, self.name, self.role = ctype, name, match["role"]
        self.length = self.count = None
        if self.role in _VECTOR_ROLES:
            self.length = compile(match["length"] or "Count", f"{export}.{name}", "eval")
            self.dtype = _ARRAY_TYPES[ctype]
        elif self.role == "n":
            self.count = compile(match["count"], f"{export}.{name}", "eval")


def _check_array(export, argument, value):
    name = f"{export}: {argument.name}"
    if not isinstance(value, np.ndarray):
        raise TypeError(f"{name} must be a numpy array, not {type(value).__name__}")
    if value.dtype != argument.dtype:
        raise TypeError(f"{name} must have dtype {np.dtype(argument.dtype)}, not {value.dtype}")
    if value.ndim != 1:
        raise ValueError(f"{name} must be one-dimensional, not of shape {value.shape}")
    if not value.flags.c_contiguous:
        raise ValueError(f"{name} must be C-contiguous (use numpy.ascontiguousarray)")
    if argument.role in _WRITTEN_ROLES and not value.flags.writeable:
        raise ValueError(f"{name} must be writeable")


def _integer(export, name, ctype, value):
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{export}: {name} must be an integer, not a bool")
    try:
        value = int(value.__index__())
    except AttributeError:
        raise TypeError(f"{export}: {name} must be an integer, "
                        f"not {type(value).__name__}") from None
    low, high = _INTEGER_RANGES[ctype]
    if not low <= value <= high:
        raise ValueError(f"{export}: {name} = {value} does not fit {ctype} ({low} ... {high})")
    return value


def _scalar(export, argument, value):
    if argument.ctype in _INTEGER_RANGES:
        return _integer(export, argument.name, argument.ctype, value)
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (int, float, np.number)):
        raise TypeError(f"{export}: {argument.name} must be a number, not {type(value).__name__}")
    return float(value)


def _argument_type(ctype):
    if ctype == "KorvaProc":
        return _ProcType(None)
    return _SCALAR_TYPES.get(ctype, ctypes.c_void_p)


class _Export:
    """One export: its arguments' roles and the wrapper that calls it."""

    def __init__(self, name, ordinal, result, arguments, comments):
        roles, *checks = ROLES[name].split(";")
        tokens = roles.split()
        if len(tokens) != len(arguments):
            raise ValueError(f"{name}: {len(tokens)} roles for {len(arguments)} arguments")
        self.name, self.ordinal = name, ordinal
        self.arguments = [_Argument(ctype, arg, token, name)
                          for (ctype, arg), token in zip(arguments, tokens)]
        self.checks = []
        for check in checks:
            condition, message = check.split(":", 1)
            self.checks.append((compile(condition.strip(), name, "eval"), message.strip()))
        self.function = getattr(_lib, name)
        self.function.restype = None if result == "void" else _SCALAR_TYPES[result]
        self.function.argtypes = [_argument_type(ctype) for ctype, _ in arguments]
        self.signature = self._signature()
        self.result = result
        self.doc = self._doc(result, arguments, comments)

    def _signature(self):
        kinds = inspect.Parameter
        required, optional, keywords = [], [], []
        for argument in self.arguments:
            if argument.role in _OPTIONAL_ROLES:
                optional.append(kinds(argument.name, kinds.POSITIONAL_OR_KEYWORD, default=None))
            elif argument.role in ("n", "work"):
                keywords.append(kinds(argument.name, kinds.KEYWORD_ONLY, default=None))
            elif argument.role not in ("skip", "ret"):
                required.append(kinds(argument.name, kinds.POSITIONAL_OR_KEYWORD))
        return inspect.Signature(required + optional + keywords)

    def _doc(self, result, arguments, comments):
        c_arguments = ", ".join(f"{ctype} {arg}" for ctype, arg in arguments)
        returned = [result] if result != "void" else []
        returned += [a.name for a in self.arguments if a.role in _OPTIONAL_ROLES]
        returned += [a.name for a in self.arguments if a.role in ("ref", "ret")]
        lines = [f"C: {result} {self.name}({c_arguments}); ordinal {self.ordinal}.", ""]
        if comments:
            lines += ["\n\n".join(COMMENTS[i] for i in comments), ""]
        lines.append("Returns: " + (", ".join(returned) if returned else "None") + ".")
        return "\n".join(lines)

    def __call__(self, *args, **kwargs):
        given = self.signature.bind(*args, **kwargs).arguments
        values = {}  # what the expressions see: arrays, scalars, counts
        slots = {}  # what the library is passed, by argument name
        for argument in self.arguments:
            value = given.get(argument.name)
            if argument.length is not None:
                if value is None:
                    values[argument.name] = _Absent(argument.name)
                    continue
                _check_array(self.name, argument, value)
            elif argument.role == "s":
                value = _scalar(self.name, argument, value)
            elif argument.role == "flag":
                value = 1 if value else 0
            elif argument.role == "ref":
                value = _REFERENCE_TYPES[argument.ctype](_scalar(self.name, argument, value))
            elif argument.role == "ret":
                value = _REFERENCE_TYPES[argument.ctype]()
            elif argument.role == "skip":
                value = 0
            elif argument.role == "proc":
                value = self._procedure(value)
            values[argument.name] = slots[argument.name] = value
        scope = dict(values, len=len, log2=_log2, dds_block=_state["dds_block"])
        try:
            self._size(given, scope, slots)
        except _Missing as missing:
            raise TypeError(f"{self.name}: give {missing}") from None
        return self._call(slots)

    def _size(self, given, scope, slots):
        """Works out the counts, checks them, and checks or allocates the vectors."""
        for argument in self.arguments:
            if argument.role != "n":
                continue
            value = given.get(argument.name)
            if value is None:
                try:
                    value = eval(argument.count, scope)
                except _Missing as missing:
                    raise TypeError(f"{self.name}: give {missing} or {argument.name}") from None
            else:
                value = _integer(self.name, argument.name, argument.ctype, value)
            scope[argument.name] = slots[argument.name] = value
        for condition, message in self.checks:
            if not eval(condition, scope):
                raise ValueError(f"{self.name}: {message}")
        for argument in self.arguments:
            if argument.role == "n":
                _integer(self.name, argument.name, argument.ctype, scope[argument.name])
            if argument.length is None:
                continue
            length = eval(argument.length, scope)
            array = given.get(argument.name)
            if array is None:
                array = np.zeros(max(length, 0), argument.dtype)
            elif len(array) != length:
                raise ValueError(f"{self.name}: {argument.name} has {len(array)} elements, "
                                 f"the call needs {length}")
            slots[argument.name] = array

    def _procedure(self, procedure):
        if not callable(procedure):
            raise TypeError(f"{self.name}: the procedure must be callable")
        raised = []

        def trampoline():
            try:
                procedure()
            except BaseException as error:  # passed on once the call returns
                raised.append(error)

        wrapped = self.function.argtypes[0](trampoline)
        wrapped.raised = raised
        return wrapped

    def _call(self, slots):
        passed = []
        for argument in self.arguments:
            value = slots[argument.name]
            if argument.role == "last":
                value = value.ctypes.data + max(len(value) - 1, 0) * value.itemsize
            elif argument.role.startswith("cur"):
                value = ctypes.byref(ctypes.c_void_p(value.ctypes.data))
            elif argument.role in ("ref", "ret"):
                value = ctypes.byref(value)
            elif argument.length is not None:
                value = value.ctypes.data
            passed.append(value)
        if self.name == "MakeFreq":
            # The library writes the block length InitDDS set last, which code
            # outside the package may have changed: it writes into blocks of the
            # largest length, and the caller's vectors get the package's block.
            scratch = [np.zeros(_LARGEST_DDS_BLOCK, np.float32) for _ in range(2)]
            passed[1:3] = [v.ctypes.data for v in scratch]
        result = self.function(*passed)
        if self.name == "MakeFreq":
            for name, block in zip(("SineOut", "CosineOut"), scratch):
                slots[name][:] = block[: len(slots[name])]
        if self.name == "InitDDS":
            _state["dds_block"] = slots["BlockLength"]
        for argument in self.arguments:
            if argument.role == "proc" and slots[argument.name].raised:
                raise slots[argument.name].raised[0]
        returned = [] if self.result == "void" else [result]
        returned += [slots[a.name] for a in self.arguments if a.role in _OPTIONAL_ROLES]
        returned += [slots[a.name].value for a in self.arguments if a.role in ("ref", "ret")]
        if not returned:
            return None
        return returned[0] if len(returned) == 1 else tuple(returned)


def _wrapper(export):
    def call(*args, **kwargs):
        return export(*args, **kwargs)

    call.__name__ = call.__qualname__ = export.name
    call.__doc__ = export.doc
    call.__signature__ = export.signature
    return call


for _row in EXPORTS:
    globals()[_row[0]] = _wrapper(_Export(*_row))
del _row
