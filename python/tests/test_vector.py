"""Arithmetic, element-wise functions, sums, extremes, moves and conversions
through the binding, against numpy."""

import numpy as np
import pytest

import korva

F32, F64, I16, I32 = np.float32, np.float64, np.int16, np.int32
RNG = np.random.default_rng(7)
X32 = RNG.uniform(-100, 100, 37).astype(F32)
Y32 = RNG.uniform(-100, 100, 37).astype(F32)
X64 = RNG.uniform(-100, 100, 37)
Y64 = RNG.uniform(-100, 100, 37)
X16 = np.array([-32768, -1000, -1, 0, 1, 7, 300, 32767], I16)
Y16 = np.array([2, 3, -5, 9, 32767, -32768, 400, 2], I16)


@pytest.mark.parametrize("name, a, b, expected", [
    ("Add_S_3", X32, Y32, X32 + Y32),
    ("Sub_S_3", X32, Y32, Y32 - X32),
    ("Mpy_S_3", X32, Y32, X32 * Y32),
    ("Add_D_3", X64, Y64, X64 + Y64),
    ("Mpy_D_3", X64, Y64, X64 * Y64),
    ("Mpy_16_3", X16, Y16, (X16.astype(np.int64) * Y16).astype(I16)),
])
def test_three_operand_forms(guarded, name, a, b, expected):
    dest = guarded(len(a), a.dtype)
    assert getattr(korva, name)(a, b, dest) is dest
    np.testing.assert_array_equal(dest, expected)
    np.testing.assert_array_equal(getattr(korva, name)(a, b), expected)


@pytest.mark.parametrize("name, scalar, values, expected", [
    ("Add_S_1", 2.5, X32, X32 + F32(2.5)),
    ("Sub_S_1", 2.5, X32, X32 - F32(2.5)),
    ("Mpy_D_1", -3.0, X64, X64 * -3.0),
    ("Mpy_16_1", 300, X16, (X16.astype(np.int64) * 300).astype(I16)),
    ("NegateAndDiv_S_1", 4.0, X32, -X32 / F32(4)),
    ("NegateAndMpy_S_1", 0.5, X32, -X32 * F32(0.5)),
])
def test_scalar_forms_work_in_place(guarded, name, scalar, values, expected):
    vector = guarded(values)
    assert getattr(korva, name)(scalar, vector) is None
    np.testing.assert_array_equal(vector, expected)


def test_two_operand_forms_update_the_second():
    b = Y32.copy()
    korva.Sub_S_2(X32, b)
    np.testing.assert_array_equal(b, Y32 - X32)
    b = Y64.copy()
    korva.Add_D_2(X64, b)
    np.testing.assert_array_equal(b, X64 + Y64)
    vector = X32.copy()
    korva.Negate_S(vector)
    np.testing.assert_array_equal(vector, -X32)


def test_cursor_multiplications(guarded):
    vector = guarded(X64)
    korva.dbMpy1(2.0, vector)
    np.testing.assert_array_equal(vector, 2 * X64)
    dest = guarded(len(X64), F64)
    assert korva.dbMpy3(X64, Y64, dest) is dest
    np.testing.assert_array_equal(dest, X64 * Y64)


def test_callback_calls_the_procedure_and_passes_its_exception_on():
    calls = []
    korva.CallBack(lambda: calls.append(1))
    assert calls == [1]

    def failing():
        raise KeyError("from the procedure")

    with pytest.raises(KeyError, match="from the procedure"):
        korva.CallBack(failing)


@pytest.mark.parametrize("name, src, expected, exact", [
    ("Abs_S_2", X32, np.abs(X32), True),
    ("Abs_Int16_2", X16, np.abs(X16), True),  # -32768 stays
    ("Abs_Int32_2", X16.astype(I32) * 65536, np.abs(X16.astype(I32) * 65536), True),
    ("Sqr_D_2", X64, X64 * X64, True),
    ("Sqrt_S_2", np.abs(X32), np.sqrt(np.abs(X32)), True),
    ("Sqrt_D_2", np.abs(X64), np.sqrt(np.abs(X64)), True),
    ("Log10_D_2", np.abs(X64), np.log10(np.abs(X64)), False),
    ("Log10_S_2", np.abs(X32), np.log10(np.abs(X32)), False),
])
def test_element_wise_functions(guarded, name, src, expected, exact):
    dest = guarded(len(src), expected.dtype)
    getattr(korva, name)(src, dest)
    if exact:
        np.testing.assert_array_equal(dest, expected)
    else:
        np.testing.assert_allclose(dest, expected, rtol=4 * np.finfo(dest.dtype).eps)


def test_sine_and_cosine(guarded):
    angles = RNG.uniform(-7, 7, 50).astype(F32)
    sine, cosine = guarded(angles), guarded(angles)
    korva.SIN_S_1(sine)
    korva.COS_S_1(cosine)
    np.testing.assert_allclose(sine, np.sin(angles), atol=1e-7)
    np.testing.assert_allclose(cosine, np.cos(angles), atol=1e-7)
    vector = guarded(angles)
    cosine_out = korva.SinCos_S_1(vector, guarded(len(angles), F32))
    np.testing.assert_array_equal(vector, sine)
    np.testing.assert_array_equal(cosine_out, cosine)


def test_sums_and_products():
    assert korva.Sum_D_1(X64) == pytest.approx(X64.sum(), rel=1e-14)
    assert korva.Sum_SD_1(X32) == pytest.approx(X32.astype(F64).sum(), rel=1e-14)
    assert korva.Sum_S_1(X32) == pytest.approx(X32.astype(F64).sum(), rel=1e-6)
    assert korva.SumSqrs_S_1(X32) == pytest.approx((X32.astype(F64) ** 2).sum(), rel=1e-14)
    assert korva.MAC_S_2(X32, Y32) == pytest.approx(X32.astype(F64) @ Y32, rel=1e-14)
    assert korva.Sum_Int16_1(X16) == X16.astype(np.int64).sum()
    assert korva.Sum_D_1(np.zeros(0)) == 0.0


def test_range_sums_default_to_the_whole_vector_and_return_the_sum():
    vector = np.arange(10, dtype=F64)
    assert korva.dSumVector(vector) == 45.0
    assert korva.dSumVector(vector, First=2, Last=4) == 9.0
    assert korva.iSumVector(np.arange(10, dtype=I32), Last=3) == 6
    assert korva.sVectorSum(vector.astype(F32), First=5) == 35.0
    assert korva.dSumVector2(vector, First=1) == 1 + 3 + 5 + 7 + 9
    assert korva.sSumVector(vector.astype(F32)) == 0 + 2 + 4 + 6 + 8
    assert korva.dSumVector2a(vector, First=0, Last=4) == 0 + 2 + 4


def test_searches():
    assert korva.MaxValue_S(X32) == X32.max()
    assert korva.MaxValue_D(X64) == X64.max()
    assert korva.MaxValue_16(X16) == X16.max()
    assert korva.MaxIndex_D(X64) == np.argmax(X64)
    assert korva.MaxIndex_32(X16.astype(I32)) == np.argmax(X16)
    assert korva.MaxValueAbs_S(X32) == np.abs(X32).max()
    assert korva.MinValueAbs_D(X64) == F32(np.abs(X64).min())
    assert korva.MinValueAbs_Int32(np.array([-9, 4, -3, 8], I32)) == 3.0
    assert korva.MaxValue_S(np.zeros(0, F32)) == 0.0


def test_thresholds(guarded):
    vector = guarded(X32)
    korva.LowThresh_S_1(vector, 0.0, -1.0)
    np.testing.assert_array_equal(vector, np.where(X32 < 0, F32(-1), X32))
    vector = guarded(X16)
    korva.HiThresh_Int16_1(vector, 100, 100)
    np.testing.assert_array_equal(vector, np.minimum(X16, 100))
    vector = guarded(X64)
    korva.LowThreshFract_D_1(vector, 0.0, 0.25)
    np.testing.assert_array_equal(vector, np.where(X64 < 0, X64 * 0.25, X64))


def test_shifts(guarded):
    vec = guarded(np.arange(9, dtype=I32))
    korva.ShiftVectorRight_Int32_1(vec)
    np.testing.assert_array_equal(vec, [0, 0, 1, 2, 3, 4, 5, 6, 7])
    for shift_right in (korva.ShiftRight_S_1, korva.ShiftRight_S_1_FPU):
        vec = guarded(np.arange(19, dtype=F32))
        shift_right(vec, 3)
        np.testing.assert_array_equal(vec, np.r_[0:3, 0:16])


def test_copies_and_fills(guarded):
    values = np.arange(32, dtype=F32)
    np.testing.assert_array_equal(korva.Copy_S(values, guarded(32, F32)), values)
    a, b = korva.Copy_S_2(values, -values, guarded(32, F32), guarded(32, F32))
    np.testing.assert_array_equal(b, -values)
    np.testing.assert_array_equal(korva.CopyRev_S(X32, guarded(len(X32), F32)), X32[::-1])
    np.testing.assert_array_equal(korva.Copy_16(X16, guarded(len(X16), I16)), X16)
    dest_a, dest_b = korva.Zero_S_2(guarded(values), guarded(values))
    assert not dest_a.any() and not dest_b.any()
    assert not korva.Zero_16_2(guarded(X16), guarded(X16))[1].any()
    np.testing.assert_array_equal(korva.SetMemory_D(-2.5, guarded(5, F64)), [-2.5] * 5)
    np.testing.assert_array_equal(korva.SetMemory_Int16(-7, Count=3), [-7] * 3)


def test_ramp_accumulates_in_float32(guarded):
    ramp = korva.VectorRamp_S_1(1.0, 2.0, guarded(10, F32))
    expected = [F32(1)]
    for _ in range(9):
        expected.append(F32(expected[-1] + F32(0.1)))
    np.testing.assert_array_equal(ramp, expected)


def test_interleave_and_split(guarded):
    pairs = np.arange(32, dtype=F64)
    a, b = korva.DeInterlace_D_2(pairs, guarded(16, F64), guarded(16, F64))
    np.testing.assert_array_equal(a, pairs[0::2])
    np.testing.assert_array_equal(b, pairs[1::2])
    np.testing.assert_array_equal(korva.Interlace_D_2(a, b, guarded(32, F64)), pairs)
    a, b = korva.DeInterlace_S_2(pairs.astype(F32), guarded(16, F32), guarded(16, F32))
    np.testing.assert_array_equal(b, pairs[1::2])
    np.testing.assert_array_equal(korva.Interlace_S_2(a, b, guarded(32, F32)), pairs)
    a, b = korva.DeInterlace_16_2(X16, guarded(4, I16), guarded(4, I16))
    np.testing.assert_array_equal(a, X16[0::2])
    np.testing.assert_array_equal(korva.Interlace_16_2(a, b), X16)

    left, right = korva.sSplitVector(X16, guarded(4, F32), guarded(4, F32))
    np.testing.assert_array_equal(right, X16[1::2])
    left, right = korva.wSplitVector(X16, False, guarded(4, I16), guarded(4, I16))
    np.testing.assert_array_equal(left, X16[0::2])
    assert not right.any()
    merged = korva.MergeVector(X16[:4], X16[4:], True, guarded(8, I16))
    np.testing.assert_array_equal(merged, np.ravel([X16[:4], X16[4:]], "F"))
    np.testing.assert_array_equal(korva.MergeVector(X16[:4], X16[4:], False),
                                  np.repeat(X16[:4], 2))
    merged = korva.sMergeVector(np.array([1.9, -2.9], F32), np.array([3.5, 4.0], F32), True)
    np.testing.assert_array_equal(merged, [1, 3, -2, 4])


def test_conversions(guarded):
    np.testing.assert_array_equal(korva.Int16ToFloat_S_2(X16, guarded(8, F32)), X16)
    np.testing.assert_array_equal(korva.Int32ToDouble_D_2(X16.astype(I32)), X16)
    floats = np.array([1.9, -1.9, 40000.0, -40000.0, -32768.0], F32)
    np.testing.assert_array_equal(korva.FloatToInt16_S_2(floats, guarded(5, I16)),
                                  [1, -1, 32767, -32767, -32768])
    doubles = np.array([0.5, 1.5, -2.5, 3e9, -3e9])
    np.testing.assert_array_equal(korva.DoubleToInt32_D_2(doubles, guarded(5, I32)),
                                  [0, 2, -2, 2147483647, -2147483648])
    np.testing.assert_array_equal(korva.DoubleToSingle_D_2(X64, guarded(len(X64), F32)),
                                  X64.astype(F32))
    np.testing.assert_array_equal(korva.SingleToDouble_D_2(X32), X32.astype(F64))
