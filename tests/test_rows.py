"""A row that would let the engine read what the call did not give it does
not compile: each case below is a row of the geometry module's shape (two
arrays, a size that defaults to the first one's length, a checked size, an
output array) with one rule broken, and the compiler names the rule. The
rules: a slot's conversion reads only slots converted before it; an input
array is never left out; a defaulted size is optional and checked against
the array whose length it defaults to."""
import shutil
import subprocess

import pytest

from paths import ROOT

ROW = """
#include "routine.hpp"
using namespace pywrap;
void act(const float*, const float*, const std::int32_t*, const std::int32_t*, float*) {{}}
constexpr Routine kRow = routine(
    "r", {{bind<act>()}},
    {{{a}, in_array(Elem::F32, "b"), {n}, size("m"), out_array(Elem::F32, "o", 1)}},
    "{order}", {{{{"a", "n"}}, {{"b", "n"}}, {{"o", "m"}}}}, {{{{"n", "a"}}}}, {{{checks}}});
"""
SOUND = {"a": 'in_array(Elem::F32, "a")', "n": 'opt(size("n"))', "order": "a n b m o",
         "checks": 'within_len("m", "a"), len_at_least("n", "a")'}


def compile_row(tmp_path, **broken):
    source = tmp_path / "row.cpp"
    source.write_text(ROW.format(**{**SOUND, **broken}))
    compiler = shutil.which("c++") or shutil.which("g++")
    return subprocess.run([compiler, "-std=c++17", "-fsyntax-only", "-I", str(ROOT / "pywrap"), str(source)],
                          capture_output=True, text=True, timeout=120)


def test_a_sound_row_compiles(tmp_path):
    run = compile_row(tmp_path)
    assert run.returncode == 0, run.stderr


@pytest.mark.parametrize("broken, rule", [
    ({"order": "n a b m o"}, "an array comes before the size it defaults"),
    ({"order": "a b n m o"}, "a size comes before the arrays it shapes"),
    ({"order": "a n b o m"}, "a size comes before the arrays it shapes"),
    ({"order": "m a n b o"}, "a checked array comes before its size"),
    # the adapter would get a null pointer for an array left out
    ({"a": 'opt(in_array(Elem::F32, "a"))'}, "an input array is not optional"),
    # a size the caller must give, defaulted: `a` of any length, unchecked
    ({"n": 'size("n")', "checks": 'within_len("m", "a")'}, "a defaulted size is optional"),
    # `n` given in place of its default, beyond the end of `a`
    ({"checks": 'within_len("m", "a")'}, "a defaulted size is checked against the array it measures"),
], ids=["default-before-array", "array-before-shaping-size", "output-before-size", "size-before-checked-array",
        "optional-array", "default-on-required-size", "unchecked-default"])
def test_a_broken_row_does_not_compile(tmp_path, broken, rule):
    run = compile_row(tmp_path, **broken)
    assert run.returncode != 0 and rule in run.stderr, run.stderr
