"""Oscillators, mixers, decimation and averaging through the binding."""

import numpy as np
import pytest

import korva

F32, F64, I16 = np.float32, np.float64, np.int16


@pytest.mark.parametrize("name, element, rtol", [
    ("GenFreq_D", F64, 1e-13), ("GenFreq_D_PAS", F64, 1e-13),
    ("GenFreq_S", F32, 1e-6), ("GenFreq_S_PAS", F32, 1e-6)])
def test_computed_oscillator_returns_the_phase(guarded, name, element, rtol):
    sine, cosine, phase = getattr(korva, name)(0.3, 0.1, guarded(50, element),
                                               guarded(50, element))
    angles = 0.3 + 0.1 * np.arange(50)
    np.testing.assert_allclose(sine, np.sin(angles), atol=rtol)
    np.testing.assert_allclose(cosine, np.cos(angles), atol=rtol)
    assert phase == pytest.approx(0.3 + 5.0, rel=1e-14)
    assert getattr(korva, name)(phase, 0.1, Count=3)[2] == pytest.approx(5.6, rel=1e-14)


def test_table_oscillator_block_length_follows_init(guarded):
    korva.InitDDS(10, 10, 64)  # index = accumulator: one table entry per unit
    step = 2 * np.pi / 1023
    sine, cosine = korva.MakeFreq(5, guarded(64, F32), guarded(64, F32))
    np.testing.assert_allclose(sine ** 2 + cosine ** 2, 1, atol=1e-6)
    turn = np.angle((cosine[1:] + 1j * sine[1:]) / (cosine[:-1] + 1j * sine[:-1]))
    np.testing.assert_allclose(np.abs(turn - 5 * step), 0, atol=2 * step)
    korva.InitDDS(12, 10, 65536)
    assert len(korva.MakeFreq(1)[0]) == 65536
    korva.InitDDS(16, 16, 2048)


def test_table_oscillator_block_changed_outside_the_package(guarded):
    # A longer block set by other code in the process: the vectors still get
    # only the block the package knows, and nothing past them is written.
    korva.InitDDS(10, 10, 64)
    korva._lib.InitDDS(10, 10, 4096)
    sine, cosine = korva.MakeFreq(5, guarded(64, F32), guarded(64, F32))
    np.testing.assert_allclose(sine ** 2 + cosine ** 2, 1, atol=1e-6)
    korva.InitDDS(16, 16, 2048)


def test_quarter_rate_mixers(guarded):
    pairs = np.ravel([np.arange(1, 9), 100 * np.arange(1, 9)], "F").astype(I16)
    cos_product, sin_product = korva.Mixer(pairs, guarded(8, I16), guarded(8, I16))
    np.testing.assert_array_equal(cos_product, [1, 0, -3, 0, 5, 0, -7, 0])
    np.testing.assert_array_equal(sin_product, [0, 2, 0, -4, 0, 6, 0, -8])
    np.testing.assert_array_equal(korva.dMixer(pairs)[0], cos_product)
    np.testing.assert_array_equal(korva.sMixer(pairs[:8])[1], [0, 2, 0, -4])

    mono = np.arange(1, 9, dtype=I16)
    sin_first, cos_second = korva.sQuadModulate(mono, guarded(8, F32), guarded(8, F32))
    np.testing.assert_array_equal(sin_first, sin_product)
    np.testing.assert_array_equal(cos_second, cos_product)
    np.testing.assert_array_equal(korva.sQuadModulateOLD(mono)[0], cos_product)
    np.testing.assert_array_equal(korva.MixerIQ_S_1(mono)[1], sin_product)
    np.testing.assert_array_equal(korva.MixerIQ_S_S_1(mono.astype(F32))[0], cos_product)


def test_decimation_and_averages(guarded):
    np.testing.assert_array_equal(korva.Decimate_16_2(3, np.arange(10, dtype=I16), guarded(3, I16)),
                                  [0, 3, 6])
    src = np.arange(1, 11, dtype=F32)
    np.testing.assert_array_equal(korva.PointAverage_S_2(src[:8], guarded(4, F32)),
                                  [1.5, 3.5, 5.5, 7.5])
    np.testing.assert_array_equal(korva.PointAverage_S_2(src, DestCount=3), [2, 5, 8])
    rows = np.array([1, 2, 3, 10, 20, 30], F32)
    weights = np.array([0.5, 0.25], F32)
    dest = guarded(3, F32)
    korva.WeightedAverage(rows, dest, weights)
    korva.WeightedAverage(rows, dest, weights)
    np.testing.assert_array_equal(dest, 2 * (weights @ rows.reshape(2, 3)))
