"""FFT tables, transforms, spectrum conversion and filters through the binding,
against numpy.fft and direct sums."""

import numpy as np
import pytest

import korva

F32, F64, I16, I32 = np.float32, np.float64, np.int16, np.int32
RNG = np.random.default_rng(11)


def tables(log2n, element):
    make = korva.MakeSinCosLUT_S if element == F32 else korva.MakeSinCosLUT_D
    neg_sin, cos = make(Count=log2n)
    return korva.MakeReverseBitsLUT(Bits=log2n), cos, neg_sin


def test_bit_reversal_table(guarded):
    table = korva.MakeReverseBitsLUT(guarded(16, I32))
    np.testing.assert_array_equal(table, [int(f"{i:04b}"[::-1], 2) for i in range(16)])


@pytest.mark.parametrize("element, log2n, rtol", [(F32, 10, 2e-4), (F64, 12, 1e-11), (F64, 0, 0)])
def test_complex_transform_matches_numpy(guarded, element, log2n, rtol):
    n = 2 ** log2n
    re, im = RNG.standard_normal((2, n)).astype(element)
    fft = korva.FFT_S_2 if element == F32 else korva.FFT_D_2
    lut, cos, neg_sin = tables(log2n, element)
    out_re, out_im = fft(re, im, lut, cos, neg_sin, guarded(n, element), guarded(n, element))
    expected = np.fft.fft(re.astype(F64) + 1j * im)
    scale = np.abs(expected).max()
    np.testing.assert_allclose(out_re, expected.real, atol=rtol * scale)
    np.testing.assert_allclose(out_im, expected.imag, atol=rtol * scale)

    back_re, back_im = fft(out_re, out_im, lut, cos, -neg_sin)  # +sin table: inverse
    np.testing.assert_allclose(back_re / n, re, atol=rtol * scale)
    np.testing.assert_allclose(back_im / n, im, atol=rtol * scale)


def test_2048_point_transforms_use_built_in_tables():
    re, im = RNG.standard_normal((2, 2048))
    expected = np.fft.fft(re + 1j * im)
    out_re, out_im = korva.FFT_2048_D_2(re, im)
    np.testing.assert_allclose(out_re + 1j * out_im, expected, atol=1e-9)
    lut, cos, neg_sin = tables(11, F32)
    np.testing.assert_array_equal(
        korva.FFT_2048_S_2(re.astype(F32), im.astype(F32))[0],
        korva.FFT_S_2(re.astype(F32), im.astype(F32), lut, cos, neg_sin)[0])


def test_real_transform_chain_and_negative_frequencies(guarded):
    n = 256
    x = RNG.standard_normal(n)
    even, odd = korva.DeInterlace_D_2(x)
    half_re, half_im = korva.FFT_D_2(even, odd, *tables(7, F64))
    re, im = guarded(n, F64), guarded(n, F64)
    re[:n // 2], im[:n // 2] = half_re, half_im
    korva.FFT_Real_D_1(re, im)
    expected = np.fft.fft(x)
    np.testing.assert_allclose(re + 1j * im, expected, atol=1e-11)
    assert im[0] == 0 and im[n // 2] == 0

    re32, im32 = guarded(n, F32), guarded(n, F32)
    re32[:n // 2 + 1], im32[:n // 2 + 1] = expected.real[:n // 2 + 1], expected.imag[:n // 2 + 1]
    korva.MakeNegFreq_S_1(re32, im32)
    np.testing.assert_array_equal(re32 + 1j * im32.astype(F64), expected.astype(np.complex64))


def test_spectrum_conversion(guarded):
    re, im = RNG.standard_normal((2, 40))
    np.testing.assert_allclose(korva.PowerSpectrum_D_2(re, im, guarded(40, F64)), np.hypot(re, im),
                               rtol=1e-15)
    re32, im32 = re.astype(F32), im.astype(F32)
    np.testing.assert_allclose(korva.PowerSpectrum_S_2(re32, im32), np.hypot(re32, im32), rtol=1e-7)
    re16 = np.array([3000, -32768, 100], I16)
    im16 = np.array([4000, -32768, 0], I16)
    np.testing.assert_array_equal(korva.PowerSpectrum_16_2(re16, im16, guarded(3, I16)),
                                  [3535, 32767, 70])  # the largest int16 where it would not fit
    magnitude, angle = korva.CartToPolar_D_2(re, im, guarded(40, F64), guarded(40, F64))
    np.testing.assert_allclose(magnitude, np.abs(re + 1j * im), rtol=1e-15)
    np.testing.assert_allclose(angle, np.angle(re + 1j * im), rtol=1e-15)
    back_re, back_im = korva.PolarToCart_D_2(magnitude, angle)
    np.testing.assert_allclose(back_re + 1j * back_im, re + 1j * im, rtol=1e-14)


@pytest.mark.parametrize("window_type, numpy_window", [
    (0, np.hanning), (1, np.hamming), (2, np.blackman)])
def test_windows(guarded, window_type, numpy_window):
    window = korva.CalcWindowCoeffs_D(window_type, guarded(33, F64))
    np.testing.assert_allclose(window, numpy_window(33), atol=1e-15)


def test_band_pass_design_is_the_ideal_response(guarded):
    upper, lower = 1.2, 0.4
    coeffs = korva.CalcBPFilterCoeffs(upper, lower, False, guarded(31, F64))
    k = np.arange(-15, 16)
    with np.errstate(invalid="ignore", divide="ignore"):
        ideal = (np.sin(upper * k) - np.sin(lower * k)) / (np.pi * k)
    ideal[15] = (upper - lower) / np.pi
    np.testing.assert_allclose(coeffs, ideal, atol=1e-15)
    quadrature = korva.CalcBPFilterCoeffs(upper, lower, True, TapCount=32)
    assert len(quadrature) == 31
    np.testing.assert_allclose(quadrature, -quadrature[::-1], atol=1e-15)


def test_band_stop_design_has_unit_gain_at_zero_frequency():
    window = korva.CalcWindowCoeffs_D(1, WindowLength=41)
    coeffs, single = korva.CalcBSFilterCoeffs(window, 1.0, 0.5)
    assert coeffs.sum() == pytest.approx(1.0, abs=1e-12)
    np.testing.assert_allclose(coeffs, coeffs[::-1], atol=1e-15)
    np.testing.assert_array_equal(single, coeffs.astype(F32))


def test_spectrum_products(guarded):
    a = RNG.standard_normal((2, 20)).astype(F32)
    b = RNG.standard_normal((2, 20)).astype(F32)
    product = (a[0] + 1j * a[1].astype(F64)) * (b[0] + 1j * b[1].astype(F64))
    out_re, out_im = korva.Filter_S_Cart_2(a[0], a[1], b[0], b[1], guarded(20, F32), guarded(20, F32))
    np.testing.assert_allclose(out_re + 1j * out_im, product, rtol=1e-6)
    a_re, a_im = guarded(a[0]), guarded(a[1])
    korva.Filter_S_Cart_1(a_re, a_im, b[0], b[1])
    np.testing.assert_array_equal(a_re, out_re)
    b_re, b_im = b[0].astype(F64), b[1].astype(F64)
    korva.Convolve_Cart_D_2(a[0].astype(F64), a[1].astype(F64), b_re, b_im)
    np.testing.assert_allclose(b_re + 1j * b_im, product, rtol=1e-14)


def test_fir_filter_is_a_correlation(guarded):
    x = RNG.standard_normal(100).astype(F32)
    taps = RNG.standard_normal(9).astype(F32)
    out = korva.FIR_S_2(x, taps, guarded(92, F32), Work=guarded(9, F32))
    np.testing.assert_allclose(out, np.correlate(x.astype(F64), taps, "valid"), atol=1e-5)


def test_iq_fir_filters_accumulate_onto_their_channel(guarded):
    samples, ntaps = 30, 5
    iq = RNG.standard_normal(2 * (samples + ntaps - 1)).astype(F32)
    taps = np.zeros(2 * ntaps, F32)
    taps[0::2] = RNG.standard_normal(ntaps)
    output = guarded(np.ones(2 * samples, F32))
    korva.FIRI_S_2(iq, taps, output)
    np.testing.assert_allclose(output[0::2], 1 + np.correlate(iq[0::2], taps[0::2], "valid"),
                               atol=1e-5)
    np.testing.assert_array_equal(output[1::2], 1)
    korva.FIRQ_S_2(iq, taps, output)
    np.testing.assert_allclose(output[1::2], 1 + np.correlate(iq[1::2], taps[0::2], "valid"),
                               atol=1e-5)


def hilbert_reference(samples, taps):
    h = len(taps) // 2
    odd = taps[1:2 * h - 2:2].astype(F64)
    count = len(samples) - len(taps) + 1
    return np.array([odd @ samples[j + 1:j + 2 * h - 2:2] for j in range(count)])


@pytest.mark.parametrize("name, element, tol", [
    ("dHilbert", F64, 1e-13), ("sHilbert", F32, 1e-5), ("Hilbert_S_2", F32, 1e-5)])
def test_block_hilbert_transformers(guarded, name, element, tol):
    x = RNG.standard_normal(64).astype(element)
    taps = RNG.standard_normal(12).astype(element)
    out = getattr(korva, name)(x, taps, guarded(53, element))
    np.testing.assert_allclose(out, hilbert_reference(x, taps), atol=tol)


def test_streaming_hilbert_transformer_delays_and_keeps_history(guarded):
    tap_count, count = 8, 16
    taps = RNG.standard_normal(tap_count)
    stream = RNG.standard_normal(3 * count)
    history = guarded(tap_count, F64)
    delayed, quadrature = [], []
    for block in stream.reshape(3, count):
        buffer = guarded(np.r_[np.zeros(tap_count), block])
        d, q = korva.HilbertTransform_D_2(buffer, history, taps,
                                          guarded(count, F64), guarded(count, F64))
        delayed.append(d)
        quadrature.append(q)
    padded = np.r_[np.zeros(tap_count), stream]
    np.testing.assert_array_equal(np.ravel(delayed), padded[tap_count // 2:][:3 * count])
    np.testing.assert_allclose(np.ravel(quadrature), hilbert_reference(padded, taps)[:3 * count],
                               atol=1e-13)
