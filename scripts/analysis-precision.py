#!/usr/bin/env python3
"""How close curvix-cli's points and integrals come to values computed to 40 digits (mpmath, from
Debian's python3-mpmath), in units in the last place (ulp) of the extended format.

Usage: scripts/analysis-precision.py build/release/tools/curvix-cli
"""
import subprocess
import sys
from mpmath import mp, mpf, findroot, diff, quad, sin, cos, exp, log, sqrt, pi, floor, inf
mp.dps = 40
CLI = sys.argv[1]

def ld(text):
    """The extended real nearest a decimal constant, as Curvix reads it."""
    from fractions import Fraction
    f = Fraction(text)
    e = mp.floor(mp.log(abs(mpf(f.numerator)/f.denominator), 2))
    scaled = f / Fraction(2) ** (int(e) - 63)
    return mpf(round(scaled)) * mpf(2) ** (int(e) - 63)

def ulp(v):
    v = abs(mpf(v))
    if v == 0: return mpf(2)**-16445
    e = mp.floor(mp.log(v, 2))
    return mpf(2)**(e - 63)

def run(*args):
    out = subprocess.run([CLI, *args], capture_output=True, text=True).stdout
    return out

cases = [
    # text, mp function, a, b
    ("y=sin(x)/x", lambda x: sin(x)/x, 1, 10),
    ("y=exp(-x^2)*cos(5*x)", lambda x: exp(-x**2)*cos(5*x), 0.3, 1.4),
    ("y=x*exp(-x)", lambda x: x*exp(-x), 0.2, 3),
    ("y=x^3-2*x-5", lambda x: x**3-2*x-5, 1.5, 4),
    ("y=cos(x)-x", lambda x: cos(x)-x, 0, 1),
    ("y=ln(x)-1", lambda x: log(x)-1, 0.5, 5),
    ("y=sin(x)+0.3*cos(3*x)", lambda x: sin(x)+ld("0.3")*cos(3*x), -5, 5),
    ("y=x^4-3*x^2+x", lambda x: x**4-3*x**2+x, -3, 3),
]
worst = {"root x": 0, "extremum y": 0, "extremum x (relative)": 0}
for text, f, a, b in cases:
    for line in run("points", "--text", text, "--from", str(a), "--to", str(b)).splitlines():
        kind, xs, ys = line.split("\t")
        x = mpf(xs); y = mpf(ys)
        if kind == "root":
            t = findroot(f, x)
            err = abs(x - t) / ulp(t)
            worst["root x"] = max(worst["root x"], err)
            print(f"{text:28s} root    x {xs:>26s} off {float(err):6.2f} ulp")
        else:
            t = findroot(lambda s: diff(f, s), x)
            ey = abs(y - f(t)) / ulp(f(t))
            ex = abs(x - t) / abs(t)
            worst["extremum y"] = max(worst["extremum y"], ey)
            worst["extremum x (relative)"] = max(worst["extremum x (relative)"], ex)
            print(f"{text:28s} {kind:7s} y {ys:>26s} off {float(ey):6.2f} ulp; x off {float(ex):.2e} relative ({float(abs(x-t)/ulp(t)):.0f} ulp)")
ints = [
    ("y=exp(-x^2)", lambda x: exp(-x**2), 0, 1),
    ("y=sin(x)", sin, 0, 10),
    ("y=1/(1+x^2)", lambda x: 1/(1+x**2), 0, 1),
    ("y=sqrt(1-x^2)", lambda x: sqrt(1-x**2), -1, 1),
    ("y=sin(x)/x", lambda x: sin(x)/x, 0, 10),
    ("y=ln(x)", log, 0, 1),
    ("y=1/sqrt(x)", lambda x: 1/sqrt(x), 0, 1),
    ("y=x*ln(x)", lambda x: x*log(x), 0, 2),
    ("y=exp(x)", exp, -3, 2),
    ("y=cos(x)^2", lambda x: cos(x)**2, 0, 3),
    ("y=x^(-0.9)", lambda x: x**(-0.9), 0, 1),
]
worst["integral (relative)"] = 0
for text, f, a, b in ints:
    v = run("integrate", "--text", text, "--from", str(a), "--to", str(b)).strip()
    t = mpf(10) if text == "y=x^(-0.9)" else quad(f, [a, b])
    rel = abs(mpf(v) - t) / abs(t)
    worst["integral (relative)"] = max(worst["integral (relative)"], rel)
    print(f"{text:28s} integral {v:>26s} off {float(rel):.2e} relative ({float(abs(mpf(v)-t)/ulp(t)):.1f} ulp)")
for k, v in worst.items():
    print(f"worst {k}: {float(v):.3g}")
