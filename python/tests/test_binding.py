"""The binding itself: the export table, the loader and the argument errors."""

import ctypes.util
import os
import pathlib
import re
import shutil
import subprocess
import sys

import numpy as np
import pytest

import korva
from conftest import Guarded
from korva._header import EXPORTS
from korva._roles import ROLES

F32, F64, I16, I32 = np.float32, np.float64, np.int16, np.int32
VECTOR = ("in", "io", "out", "work", "last", "cur")
PACKAGE = pathlib.Path(korva.__file__).parent


def test_every_export_is_wrapped_once_with_roles_that_fit_its_c_types():
    assert sorted(ordinal for _, ordinal, *_ in EXPORTS) == list(range(1, 194))
    assert set(ROLES) == {name for name, *_ in EXPORTS} == set(korva.__all__)
    for name, _, _, arguments, _ in EXPORTS:
        for (ctype, argument), role in zip(arguments, ROLES[name].split(";")[0].split()):
            pointer = ctype.endswith("*")
            if role.startswith(VECTOR):
                assert pointer, f"{name}: {argument} is no vector"
            elif role in ("ref", "ret"):
                assert ctype in ("float*", "double*"), f"{name}: {argument}"
            elif role != "proc":
                assert not pointer, f"{name}: {argument} is a vector"


def test_docstrings_carry_the_header_description():
    assert "the sine table comes first here" in korva.MakeSinCosLUT_S.__doc__
    assert "int32_t Log2N" in korva.FFT_D_2.__doc__
    assert korva.GenFreq_S.__doc__.endswith("Returns: SineOut, CosineOut, Phase.")


def run_import(**environment):
    env = dict(os.environ, PYTHONPATH=str(PACKAGE.parent), PYTHONDONTWRITEBYTECODE="1",
               **environment)
    return subprocess.run([sys.executable, "-c", "import korva"], env=env, cwd=PACKAGE.parent,
                          capture_output=True, text=True, check=False)


def test_a_library_path_that_does_not_load_says_so():
    result = run_import(KORVA_LIBRARY="/nonexistent/libkorva.so")
    assert result.returncode != 0
    assert "ImportError: cannot load the KORVA library '/nonexistent/libkorva.so'" in result.stderr
    assert "set KORVA_LIBRARY" in result.stderr
    libc = ctypes.util.find_library("c")
    result = run_import(KORVA_LIBRARY=libc)
    assert "lacks 193 exports" in result.stderr


def test_the_library_is_found_beside_the_package(tmp_path):
    shutil.copytree(PACKAGE, tmp_path / "korva", ignore=shutil.ignore_patterns("__pycache__"))
    shutil.copy(os.environ["KORVA_LIBRARY"], tmp_path / "korva" / "libkorva.so.1")
    env = {key: value for key, value in os.environ.items() if key != "KORVA_LIBRARY"}
    env["PYTHONPATH"] = str(tmp_path)
    code = "import korva; print(korva._lib._name)"
    result = subprocess.run([sys.executable, "-c", code], env=env, cwd=tmp_path,
                            capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == str(tmp_path / "korva" / "libkorva.so.1")


A = np.arange(16, dtype=F32)
READ_ONLY = np.zeros(16, F32)
READ_ONLY.flags.writeable = False
LUT10 = korva.MakeReverseBitsLUT(Bits=10)
NEG_SIN10, COS10 = korva.MakeSinCosLUT_S(Count=10)


@pytest.mark.parametrize("call, error, message", [
    (lambda: korva.Add_S_3(A.astype(F64), A), TypeError, "A must have dtype float32, not float64"),
    (lambda: korva.Add_S_3(list(A), A), TypeError, "A must be a numpy array, not list"),
    (lambda: korva.Abs_Int16_1(A.astype(I32)), TypeError, "dtype int16"),
    (lambda: korva.Add_S_3(A, A.astype(">f4")), TypeError, "B must have dtype float32"),
    (lambda: korva.Add_S_3(A[::2], A[::2]), ValueError, "A must be C-contiguous"),
    (lambda: korva.Add_S_3(A.reshape(4, 4), A), ValueError, "one-dimensional"),
    (lambda: korva.Add_S_3(A, A[:15]), ValueError, "B has 15 elements, the call needs 16"),
    (lambda: korva.Add_S_3(A, A, np.zeros(17, F32)), ValueError, "Dest has 17 elements"),
    (lambda: korva.Add_S_3(A, A, READ_ONLY), ValueError, "Dest must be writeable"),
    (lambda: korva.Add_S_1(1.0, READ_ONLY), ValueError, "Vector must be writeable"),
    (lambda: korva.Add_S_3(A, A, Count=15), ValueError, "A has 16 elements, the call needs 15"),
    (lambda: korva.Add_S_1("1", A.copy()), TypeError, "Scalar must be a number, not str"),
    (lambda: korva.Add_S_1(1.0), TypeError, "missing a required argument"),
    (lambda: korva.Mpy_16_1(40000, np.zeros(4, I16)), ValueError, "Scale = 40000 does not fit"),
    (lambda: korva.Zero_D_2(Count=2 ** 31), ValueError, "Count = 2147483648 does not fit int32_t"),
    (lambda: korva.Zero_D_2(Count=2.0), TypeError, "Count must be an integer, not float"),
    (lambda: korva.GenFreq_S(0.0, 0.1), TypeError, "give SineOut or Count"),
    (lambda: korva.GenFreq_S("0", 0.1, Count=4), TypeError, "Phase must be a number"),
    (lambda: korva.Copy_S(A[:15], np.zeros(15, F32)), ValueError, "whole blocks of 16"),
    (lambda: korva.Zero_S_1(Count=20), ValueError, "whole blocks of 16"),
    (lambda: korva.DeInterlace_S_2(A[:12]), ValueError, "whole blocks of 8 values"),
    (lambda: korva.DeInterlace_D_2(np.zeros(7)), ValueError, "Src has 7 elements, the call needs 6"),
    (lambda: korva.ShiftRight_S_1_FPU(A.copy(), 1), ValueError, "positive multiple of 16"),
    (lambda: korva.ShiftRight_S_1(A.copy(), -1), ValueError, "Shift must not be negative"),
    (lambda: korva.FFT_S_2(A[:12], A[:12], LUT10, COS10, NEG_SIN10), ValueError,
     "12 is not a power of two"),
    (lambda: korva.FFT_S_2(A, A, LUT10, COS10, NEG_SIN10), ValueError,
     "BitReverseLUT has 1024 elements, the call needs 16"),
    (lambda: korva.FFT_S_2(A, A, LUT10[:16], COS10, NEG_SIN10, Log2N=3), ValueError,
     "N must be 2**Log2N"),
    (lambda: korva.FFT_2048_D_2(np.zeros(1024), np.zeros(1024)), ValueError, "the call needs 2048"),
    (lambda: korva.FFT_Real_D_1(np.zeros(24), np.zeros(24)), ValueError, "not a power of two"),
    (lambda: korva.MakeNegFreq_D_1_P(np.zeros(2 ** 16), np.zeros(2 ** 16)), ValueError,
     "at most 2**15 bins"),
    (lambda: korva.MakeReverseBitsLUT(Bits=31), ValueError, "Bits must be 0 ... 30"),
    (lambda: korva.CalcWindowCoeffs_D(0, WindowLength=1), ValueError, "2 ... 65536 values"),
    (lambda: korva.CalcWindowCoeffs_D(4, WindowLength=8), ValueError, "WindowType must be"),
    (lambda: korva.CalcBPFilterCoeffs(1.0, 0.5, False, np.zeros(10)), ValueError,
     "Coeffs has 10 elements, the call needs 9"),
    (lambda: korva.FIR_S_2(A[:2], A[:4]), ValueError, "Count + TapCount - 1 samples"),
    (lambda: korva.FIR_S_2(A, A[:0]), ValueError, "at least one tap"),
    (lambda: korva.FIRI_S_2(A, A[:3], np.zeros(4, F32)), ValueError, "positive even number"),
    (lambda: korva.sHilbert(np.zeros(5000, F32), np.zeros(4096, F32)), ValueError, "1 ... 4095 taps"),
    (lambda: korva.HilbertTransform_S_2(np.zeros(11, F32), np.zeros(8, F32), np.zeros(8, F32)),
     ValueError, "at least TapCount // 2 new samples"),
    (lambda: korva.InitDDS(16, 17, 64), ValueError, "TableBits must be 1 ... 16"),
    (lambda: korva.InitDDS(8, 10, 64), ValueError, "AccumulatorBits must be TableBits ... 31"),
    (lambda: korva.InitDDS(16, 10, 0), ValueError, "BlockLength must be 1 ... 65536"),
    (lambda: korva.MakeFreq(1, np.zeros(100, F32)), ValueError, "SineOut has 100 elements"),
    (lambda: korva.Mixer(np.zeros(12, I16)), ValueError, "positive multiple of 8"),
    (lambda: korva.MixerIQ_S_S_1(np.zeros(65536, F32)), ValueError, "at most 65535"),
    (lambda: korva.Decimate_S_2(0, A), ValueError, "Factor must be at least 1"),
    (lambda: korva.PointAverage_S_2(A, DestCount=17), ValueError, "Dest needs 1 ... len(Src)"),
    (lambda: korva.dSumVector(np.zeros(4), First=4), ValueError, "First and Last must index"),
    (lambda: korva.sVectorSum(A, Last=16), ValueError, "First and Last must index"),
    (lambda: korva.CallBack(42), TypeError, "must be callable"),
])
def test_bad_arguments_raise_before_the_call(call, error, message):
    with pytest.raises(error, match=re.escape(message)):
        call()


def test_empty_vectors_do_nothing():
    empty = np.zeros(0, F32)
    assert korva.Add_S_3(empty, empty).size == 0
    assert korva.Sum_S_1(empty) == 0.0
    assert korva.GenFreq_D_PAS(1.5, 0.1, Count=0)[2] == 1.5


def test_role_expressions_name_only_arguments_and_helpers():
    for name, _, _, arguments, _ in EXPORTS:
        known = {argument for _, argument in arguments} | {"len", "log2", "dds_block"}
        roles, *checks = ROLES[name].split(";")
        expressions = [check.split(":", 1)[0] for check in checks]
        for role in roles.split():
            if "[" in role or "=" in role:
                expressions.append(role.split("[", 1)[-1].split("=", 1)[-1].rstrip("]"))
            elif role.startswith(VECTOR):
                expressions.append("Count")
        for expression in expressions:
            names = set(compile(expression.strip(), name, "eval").co_names)
            assert names <= known, f"{name}: {expression} names {names - known}"


DTYPES = {"float*": F32, "double*": F64, "int16_t*": I16, "int32_t*": I32, "double**": F64}
LENGTHS = [0, 1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 24, 32, 33, 64]


def random_call(rng, name, arguments, guarded):
    """Arguments for one call of an export: small scalars, counts drawn at
    random, and guarded vectors of the lengths the role table gives for those
    counts, now and then a length off."""
    roles = dict(zip((argument for _, argument in arguments), ROLES[name].split(";")[0].split()))
    scope = {"len": len, "log2": korva._log2, "dds_block": korva._state["dds_block"]}
    for ctype, argument in arguments:
        role = roles[argument]
        if role.startswith("n="):
            try:
                scope[argument] = eval(role[2:], dict(scope))
            except (NameError, TypeError, ValueError, ZeroDivisionError):
                scope[argument] = int(rng.choice(LENGTHS))
        elif role in ("s", "flag"):
            integer = ctype in ("int16_t", "int32_t", "uint32_t")
            scope[argument] = int(rng.integers(0, 20)) if integer else float(rng.uniform(-4, 4))
    values = {}
    for ctype, argument in arguments:
        role = roles[argument]
        if role == "proc":
            values[argument] = lambda: None
        elif role == "ref":
            values[argument] = float(rng.uniform(-4, 4))
        elif role in ("s", "flag"):
            values[argument] = scope[argument]
        elif ctype.endswith("*") and role != "ret":
            rule = role.split("[", 1)[1][:-1] if "[" in role else "Count"
            try:
                length = int(eval(rule, dict(scope)))
            except (NameError, TypeError, ValueError, ZeroDivisionError):
                length = int(rng.choice(LENGTHS))
            if rng.random() < 0.2 or not 0 <= length <= 4096:
                length = max(0, min(length + int(rng.integers(-2, 3)), 4096))
            values[argument] = guarded(rng.integers(-50, 50, length).astype(DTYPES[ctype]))
    function = getattr(korva, name)
    parameters = function.__signature__.parameters.values()
    args = [values[p.name] for p in parameters if p.kind != p.KEYWORD_ONLY]
    kwargs = {p.name: values[p.name] for p in parameters if p.kind == p.KEYWORD_ONLY
              and p.name in values}
    return function, args, kwargs


def test_no_call_the_binding_accepts_writes_outside_its_arrays():
    """Every export, called many times with random counts and scalars: each
    call either raises TypeError or ValueError, or runs and writes nothing
    outside the guarded arrays it was given."""
    rng = np.random.default_rng(3)
    ran = set()
    for name, _, _, arguments, _ in EXPORTS:
        guarded = Guarded()
        for _ in range(40):
            function, args, kwargs = random_call(rng, name, arguments, guarded)
            try:
                function(*args, **kwargs)
                ran.add(name)
            except (TypeError, ValueError):
                pass
        guarded.check(name)
    assert set(korva.__all__) - ran == set()
