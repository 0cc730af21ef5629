#!/usr/bin/env python3
"""Writes the four-digit NACA sections of this folder from their formula:
closed trailing edge (last thickness coefficient -0.1036), 121 cosine-spaced
stations a side, from the trailing edge over the upper surface and back."""
import math
import sys


def section(m, p, t, count=121):
    upper, lower = [], []
    for i in range(count):
        x = 0.5 * (1.0 - math.cos(math.pi * i / (count - 1)))
        yt = 5.0 * t * (0.2969 * math.sqrt(x) - 0.1260 * x - 0.3516 * x**2 + 0.2843 * x**3 - 0.1036 * x**4)
        if m > 0 and x < p:
            yc, dyc = m / p**2 * (2 * p * x - x * x), 2 * m / p**2 * (p - x)
        elif m > 0:
            yc, dyc = m / (1 - p)**2 * (1 - 2 * p + 2 * p * x - x * x), 2 * m / (1 - p)**2 * (p - x)
        else:
            yc, dyc = 0.0, 0.0
        a = math.atan(dyc)
        upper.append((x - yt * math.sin(a), yc + yt * math.cos(a)))
        lower.append((x + yt * math.sin(a), yc - yt * math.cos(a)))
    return list(reversed(upper)) + lower[1:]


for name, (m, p, t) in {"naca2412": (0.02, 0.4, 0.12), "naca0012": (0.0, 0.4, 0.12)}.items():
    with open(f"{sys.argv[1] if len(sys.argv) > 1 else '.'}/{name}.dat", "w") as f:
        f.write(name.upper() + "\n")
        for x, y in section(m, p, t):
            f.write(f"{x:.12f} {y:.12f}\n")
