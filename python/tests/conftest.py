"""Shared fixtures: arrays with guard elements on both sides."""

import numpy as np
import pytest

GUARD = 8  # elements on each side
PATTERN = 0xA5  # every byte of a guard


class Guarded:
    """Makes array views inside larger buffers and checks, at the end of a test,
    that nothing was written to the elements around them."""

    def __init__(self):
        self.buffers = []

    def __call__(self, values, dtype=None):
        """A guarded copy of values, or a guarded zeroed array of that many elements."""
        if np.isscalar(values):
            values = np.zeros(values, dtype)
        values = np.asarray(values, dtype)
        whole = np.empty(len(values) + 2 * GUARD, values.dtype)
        whole.view(np.uint8)[:] = PATTERN
        view = whole[GUARD:GUARD + len(values)]
        view[:] = values
        self.buffers.append(whole)
        return view

    def check(self, what="the test"):
        for whole in self.buffers:
            for guard in (whole[:GUARD], whole[len(whole) - GUARD:]):
                assert (guard.view(np.uint8) == PATTERN).all(), f"{what} wrote a guard element"


@pytest.fixture
def guarded():
    made = Guarded()
    yield made
    made.check()
