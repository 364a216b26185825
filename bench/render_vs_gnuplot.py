#!/usr/bin/env python3
"""Times `curvix-cli render` of ten functions at 1920x1080 to BMP, as a whole process, against
gnuplot drawing the same ten functions to a PPM of the same size, in the same run.

Usage: bench/render_vs_gnuplot.py CURVIX_CLI [RUNS]

Both programs are started afresh for every run (the figure a user waits for includes loading the
program and its libraries); the runs alternate, so a drift of the machine's speed hits both. The
median of each and their ratio are printed.
"""

import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

# The mix of the redraw benchmark, in the expression language and in gnuplot's.
FUNCTIONS = [
    ("y=sin(x)/x", "sin(x)/x"),
    ("y=x^2+3*x-1", "x**2+3*x-1"),
    ("y=exp(-x^2)*cos(5*x)", "exp(-x**2)*cos(5*x)"),
    ("y=sqrt(1-x^2)", "sqrt(1-x**2)"),
    ("y=tan(x)", "tan(x)"),
    ("y=ln(abs(x))+1", "log(abs(x))+1"),
    ("y=1/(1+x^2)", "1/(1+x**2)"),
    ("y=cos(3*x)*x/4", "cos(3*x)*x/4"),
    ("y=x^3/10-x", "x**3/10-x"),
    ("a=sin(x)\r\ny=a*a-cos(2*x)/2", "sin(x)**2-cos(2*x)/2"),
]
WIDTH, HEIGHT = 1920, 1080
SCALE = 100  # pixels per unit, so x runs over +-9.6 and y over +-5.4


def real(value):
    """The 10-byte extended real of a small whole number."""
    if value == 0:
        return bytes(10)
    magnitude = abs(value)
    exponent = magnitude.bit_length() - 1
    significand = magnitude << (63 - exponent)
    sign = 0x8000 if value < 0 else 0
    return struct.pack("<QH", significand, sign | (exponent + 16383))


def string(text):
    data = text.encode("cp1252")
    return struct.pack("<i", len(data)) + data


def document():
    out = string("PVX2.11") + struct.pack("<ii", HEIGHT + 23, WIDTH + 4)
    out += struct.pack("<5I", 0xF9FFF9, 0x008000, 0x80FF80, 0xE0FFE0, 0x0000FF)
    out += real(0) + real(0) + real(SCALE) + real(SCALE)
    out += bytes([0, 1, 1, 1, 1, 1])
    out += struct.pack("<i", len(FUNCTIONS))
    for index, (text, _) in enumerate(FUNCTIONS):
        out += string(f"f{index + 1}") + string(text) + struct.pack("<IB", 0x0000FF << (8 * (index % 3)), 1)
        out += struct.pack("<i", 0) + real(-100) + real(100) + struct.pack("<i", 0) + real(0)
    return out


def gnuplot_script(output):
    half_x, half_y = WIDTH / 2 / SCALE, HEIGHT / 2 / SCALE
    plots = ", ".join(f"{g} notitle" for _, g in FUNCTIONS)
    return (f"set terminal pbm color size {WIDTH},{HEIGHT}\nset output '{output}'\n"
            f"set samples {WIDTH}\nset grid\nset xrange [{-half_x}:{half_x}]\n"
            f"set yrange [{-half_y}:{half_y}]\nplot {plots}\n")


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    gnuplot = shutil.which("gnuplot")
    with tempfile.TemporaryDirectory() as folder:
        doc = os.path.join(folder, "ten.pvx")
        with open(doc, "wb") as f:
            f.write(document())
        script = os.path.join(folder, "ten.gp")
        with open(script, "w") as f:
            f.write(gnuplot_script(os.path.join(folder, "ten.ppm")))
        curvix = [cli, "render", doc, os.path.join(folder, "ten.bmp"), "--size", f"{WIDTH}x{HEIGHT}"]
        timed(curvix)  # warm the file cache
        curvix_times, gnuplot_times = [], []
        for _ in range(runs):
            curvix_times.append(timed(curvix))
            if gnuplot:
                gnuplot_times.append(timed([gnuplot, script]))
        median = statistics.median(curvix_times) * 1000
        print(f"curvix-cli render, 10 functions, {WIDTH}x{HEIGHT} BMP: median {median:.1f} ms "
              f"(min {min(curvix_times) * 1000:.1f}, max {max(curvix_times) * 1000:.1f}, {runs} runs)")
        if gnuplot_times:
            other = statistics.median(gnuplot_times) * 1000
            print(f"gnuplot, the same 10 functions, {WIDTH}x{HEIGHT} PPM: median {other:.1f} ms "
                  f"(min {min(gnuplot_times) * 1000:.1f}, max {max(gnuplot_times) * 1000:.1f})")
            print(f"ratio curvix / gnuplot: {median / other:.2f}")
        else:
            print("gnuplot not installed: no comparison")


if __name__ == "__main__":
    main()
