"""A row whose conversion order would read a slot before it is converted
does not compile: each case below is a row of the geometry module's shape
(two arrays, a size that defaults to the first one's length, a checked size,
an output array) with one order rule broken, and the compiler names the rule."""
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
    {{in_array(Elem::F32, "a"), in_array(Elem::F32, "b"), opt(size("n")), size("m"), out_array(Elem::F32, "o", 1)}},
    "{order}", {{{{"a", "n"}}, {{"b", "n"}}, {{"o", "m"}}}}, {{{{"n", "a"}}}}, {{within_len("m", "a")}});
"""


def compile_row(order, tmp_path):
    source = tmp_path / "row.cpp"
    source.write_text(ROW.format(order=order))
    compiler = shutil.which("c++") or shutil.which("g++")
    return subprocess.run([compiler, "-std=c++17", "-fsyntax-only", "-I", str(ROOT / "pywrap"), str(source)],
                          capture_output=True, text=True, timeout=120)


def test_a_row_in_order_compiles(tmp_path):
    run = compile_row("a n b m o", tmp_path)
    assert run.returncode == 0, run.stderr


@pytest.mark.parametrize("order, rule", [
    ("n a b m o", "an array comes before the size it defaults"),
    ("a b n m o", "a size comes before the arrays it shapes"),
    ("a n b o m", "a size comes before the arrays it shapes"),
    ("m a n b o", "a checked array comes before its size"),
])
def test_a_row_out_of_order_does_not_compile(tmp_path, order, rule):
    run = compile_row(order, tmp_path)
    assert run.returncode != 0 and rule in run.stderr
