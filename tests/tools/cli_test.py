#!/usr/bin/env python3
"""Cases that run curvix-cli as a user would. Usage: cli_test.py CURVIX_CLI CASE"""

import os
import resource
import stat
import struct
import subprocess
import sys
import tempfile
import time
from decimal import Decimal

CLI = sys.argv[1]
SKIP = 77


def run(*arguments):
    return subprocess.run([CLI, *arguments], capture_output=True, text=True, timeout=60)


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_output(result, stdout, code=0):
    expect(result.returncode == code, f"exit {result.returncode}, wanted {code}; stderr: {result.stderr}")
    expect(result.stdout == stdout, f"stdout {result.stdout!r}, wanted {stdout!r}")


def real(value):
    """The 10-byte extended real of a small whole number, written out by hand."""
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


def document(functions, height=275, width=275, centre=(0, 0), scale=(100, 100)):
    """A document built from the documented layout, independently of Curvix's writer."""
    out = string("PVX2.11") + struct.pack("<ii", height, width)
    out += struct.pack("<5I", 0xF9FFF9, 0x008000, 0x80FF80, 0xE0FFE0, 0x0000FF)
    out += real(centre[0]) + real(centre[1]) + real(scale[0]) + real(scale[1])
    out += bytes([0, 1, 1, 1, 1, 1])
    out += struct.pack("<i", len(functions))
    for name, text, colour in functions:
        out += string(name) + string(text) + struct.pack("<IB", colour, 1)
        out += struct.pack("<i", 0) + real(-100) + real(100) + struct.pack("<i", 0) + real(0)
    return out


def write_temp(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def case_table_from_texts(folder):
    expect_output(run("table", "--text", "y=f2(x)+1", "--text", "y=sqrt(x)", "4", "-1"),
                  "4\t3\n-1\tundefined\n")
    # 21 significant digits of the extended result, the X exactly as given.
    expect_output(run("table", "--text", "y=1/x", "3", "+3.0", "0"),
                  "3\t0.333333333333333333342\n+3.0\t0.333333333333333333342\n0\tundefined\n")


def case_table_line_feeds(folder):
    # Without CR LF the comment would swallow the statement and y would read 0.
    expect_output(run("table", "--text", "// twice\ny=2*x", "3"), "3\t6\n")
    expect_output(run("table", "--text", "a=x+1\r\ny=a*a", "2"), "2\t9\n")


def case_table_chosen_function(folder):
    texts = ["--text", "y=x", "--text", "y=x*10"]
    expect_output(run("table", *texts, "--function", "F2", "1.5"), "1.5\t15\n")
    expect_output(run("table", *texts, "1.5"), "1.5\t1.5\n")
    result = run("table", *texts, "--function", "g", "1")
    expect(result.returncode == 2 and "g" in result.stderr, f"unknown function: {result}")


def case_table_not_a_number(folder):
    # Undefined where the evaluation says so; a NaN it lets through is "nan", whatever its sign.
    expect_output(run("table", "--text", "y=0/0", "1"), "1\tundefined\n")
    expect_output(run("table", "--text", "y=exp(1e6)-exp(1e6)", "1"), "1\tnan\n")
    expect_output(run("table", "--text", "y=-(exp(1e6)-exp(1e6))", "1"), "1\tnan\n")
    expect_output(run("table", "--text", "y=exp(1e6)", "--text", "y=-exp(1e6)", "1"), "1\tinf\n")
    expect_output(run("table", "--text", "y=-exp(1e6)", "1"), "1\t-inf\n")


def case_table_variables_persist(folder):
    expect_output(run("table", "--text", "n=n+1;y=n", "0", "0", "0"), "0\t1\n0\t2\n0\t3\n")


def case_table_from_document(folder):
    path = write_temp(folder, "two.pvx", document([("lin", "y=3*x", 0xFF0000),
                                                   ("Quad", "// square\r\ny=lin(x)^2", 0x00FF00)]))
    expect_output(run("table", path, "2", "-0.5"), "2\t6\n-0.5\t-1.5\n")
    expect_output(run("table", path, "--function", "quad", "2"), "2\t36\n")
    empty = write_temp(folder, "empty.pvx", document([]))
    result = run("table", empty, "1")
    expect(result.returncode == 1 and result.stdout == "", f"no functions: {result}")


def parameters(entries):
    """The document extension with the parameters record: name, value, minimum, maximum, step,
    speed, from the layout written out in the README."""
    record = struct.pack("<i", len(entries))
    for name, value in entries:
        record += string(name) + real(value) + real(-10) + real(10) + real(1) + real(25)
    return b"CVXEXT01" + struct.pack("<HI", 1, len(record)) + record


def case_table_with_parameters(folder):
    waves = document([("f1", "y=_k*x+_j", 0xFF0000)])
    path = write_temp(folder, "k.pvx", waves + parameters([("_k", 3), ("_j", -2)]))
    expect_output(run("table", path, "2"), "2\t4\n")
    # An extension that does not hold together is left out: the document itself still loads.
    damaged = write_temp(folder, "damaged.pvx", waves + parameters([("_k", 3)])[:-1])
    expect_output(run("table", damaged, "2"), "2\t0\n")


def case_table_bad_numbers(folder):
    for x in ["abc", "", "1,5", "0x10", "inf", "nan", "1e", "--1"]:
        result = run("table", "--text", "y=x", "1", x)
        expect(result.returncode == 2, f"X {x!r}: exit {result.returncode}")
        expect(result.stdout == "", f"X {x!r}: printed {result.stdout!r}")
        expect("usage:" in result.stderr, f"X {x!r}: no usage on stderr")


def points(result):
    """The lines of points as (kind, x, y) with the numbers as floats, after checking the form."""
    expect(result.returncode == 0, f"exit {result.returncode}; stderr: {result.stderr}")
    rows = []
    for line in result.stdout.splitlines():
        kind, x, y = line.split("\t")
        for number in (x, y):
            digits = number.lstrip("-").split("e")[0].replace(".", "").lstrip("0")
            expect(len(digits) <= 21, f"more than 21 digits: {line!r}")
        rows.append((kind, float(x), float(y)))
    return rows


def case_points_and_intersections(folder):
    rows = points(run("points", "--text", "y=sin(x)/x", "--from", "1", "--to", "10"))
    expect([kind for kind, _, _ in rows] == ["root", "minimum", "root", "maximum", "root"],
           f"kinds {rows}")
    expect(abs(rows[1][1] - 4.493409457909064) < 1e-12, f"minimum {rows[1]}")
    expect(abs(rows[1][2] + 0.21723362821122166) < 1e-15, f"minimum {rows[1]}")
    # The root is printed to 21 digits of the extended real nearest pi.
    result = run("points", "--text", "y=sin(x)", "--from", "3", "--to", "3.2")
    expect(result.stdout.startswith("root\t3.14159265358979323851\t"), result.stdout)
    # A pole with a sign change is no root; the second function lists intersections only.
    expect_output(run("points", "--text", "y=tan(x)", "--from", "1", "--to", "2"), "")
    path = write_temp(folder, "two.pvx", document([("line", "y=x", 0xFF0000),
                                                   ("Wave", "y=cos(x)", 0x00FF00)]))
    rows = points(run("points", path, "--function", "wave", "--with", "LINE",
                      "--from", "-5", "--to", "5"))
    expect(len(rows) == 1 and rows[0][0] == "intersection", f"intersections {rows}")
    expect(abs(rows[0][1] - 0.7390851332151607) < 1e-15 and rows[0][1] == rows[0][2],
           f"intersection {rows}")
    expect_output(run("points", "--text", "y=x^2+1", "--from", "2", "--to", "3"), "")


def case_integrate(folder):
    expect_output(run("integrate", "--text", "y=exp(-x^2)", "--from", "0", "--to", "1"),
                  "0.746824132812427025354\n")
    result = run("integrate", "--text", "y=ln(x)", "--from", "0", "--to", "1")
    expect(result.returncode == 0 and abs(Decimal(result.stdout) + 1) < Decimal("1e-17"),
           result.stdout)
    for definition, a, b in [("y=1/x", "-1", "1"), ("y=1/x^2", "0", "1"), ("y=sqrt(x)", "-1", "1")]:
        expect_output(run("integrate", "--text", definition, "--from", a, "--to", b),
                      "undefined\n")


def case_analysis_refuses_state(folder):
    path = write_temp(folder, "state.pvx", document([("counter", "n=n+1\r\ny=n*x", 0xFF0000),
                                                     ("line", "y=x", 0x00FF00)]))
    for command in (["points", path], ["points", path, "--function", "line", "--with", "counter"],
                    ["integrate", path]):
        result = run(*command, "--from", "0", "--to", "1")
        expect(result.returncode == 1 and result.stdout == "", f"{command}: {result}")
        expect("counter is not analysed" in result.stderr, f"{command}: {result.stderr!r}")


def case_analysis_bad_arguments(folder):
    cases = [
        ["points", "--text", "y=x", "--from", "0"],
        ["points", "--text", "y=x", "--to", "1"],
        ["points", "--from", "0", "--to", "1"],
        ["points", "--text", "y=x", "--from", "a", "--to", "1"],
        ["points", "--text", "y=x", "--from", "0", "--to", "inf"],
        ["points", "--text", "y=x", "--from", "0", "--to"],
        ["points", "--text", "y=x", "doc.pvx", "--from", "0", "--to", "1"],
        ["points", "a.pvx", "b.pvx", "--from", "0", "--to", "1"],
        ["points", "--text", "y=x", "--with", "", "--from", "0", "--to", "1"],
        ["points", "--text", "y=x", "--with", "g", "--from", "0", "--to", "1"],
        ["points", "--text", "y=x", "--function", "g", "--from", "0", "--to", "1"],
        ["integrate", "--text", "y=x", "--with", "f1", "--from", "0", "--to", "1"],
        ["integrate", "--text", "y=x", "--from", "0", "--to", "1", "2"],
    ]
    for arguments in cases:
        result = run(*arguments)
        expect(result.returncode == 2, f"{arguments}: exit {result.returncode}")
        expect(result.stderr.startswith("curvix-cli: "), f"{arguments}: stderr {result.stderr!r}")
        expect(result.stdout == "", f"{arguments}: stdout {result.stdout!r}")


def case_bad_arguments(folder):
    cases = [
        [],
        ["plot"],
        ["table"],
        ["table", "--text", "y=x"],
        ["table", "--text"],
        ["table", "--text", "y=x", "--function"],
        ["table", "--text", "y=x", "--function", "", "1"],
        ["table", "--text", "y=x", "--colour", "1"],
        ["render"],
        ["render", "a.pvx"],
        ["render", "a.pvx", "b.bmp", "c.bmp"],
        ["render", "a.pvx", "b.bmp", "--size"],
        ["render", "a.pvx", "b.bmp", "--size", "0x10"],
        ["render", "a.pvx", "b.bmp", "--size", "10"],
        ["render", "a.pvx", "b.bmp", "--size", "10x-1"],
        ["render", "a.pvx", "b.bmp", "--size", "10x20x"],
        ["render", "a.pvx", "b.bmp", "--size", "99999x10"],
    ]
    for arguments in cases:
        result = run(*arguments)
        expect(result.returncode == 2, f"{arguments}: exit {result.returncode}")
        expect(result.stderr.startswith("curvix-cli: ") and "usage:" in result.stderr,
               f"{arguments}: stderr {result.stderr!r}")
        expect(result.stdout == "", f"{arguments}: stdout {result.stdout!r}")


def case_help_and_version(folder):
    result = run("--help")
    expect(result.returncode == 0 and result.stdout.startswith("usage: curvix-cli"), "help")
    result = run("--version")
    expect(result.returncode == 0 and result.stdout.startswith("curvix-cli ")
           and result.stdout.strip() != "curvix-cli", f"version {result.stdout!r}")


def case_table_unloadable_documents(folder):
    missing = os.path.join(folder, "missing.pvx")
    wrong = write_temp(folder, "wrong.pvx", b"\x07\x00\x00\x00PVX2.10" + bytes(100))
    cut = write_temp(folder, "cut.pvx", document([("f1", "y=x", 0)])[:-1])
    for path, message in [(missing, "Read access to specified file has been denied."),
                          (wrong, "Could not recognize format of the specified file."),
                          (cut, "Could not recognize format of the specified file.")]:
        for command in (["table", path, "1"], ["render", path, os.path.join(folder, "o.bmp")]):
            result = run(*command)
            expect(result.returncode == 1, f"{command}: exit {result.returncode}")
            expect(message in result.stderr, f"{command}: stderr {result.stderr!r}")
            expect(result.stdout == "", f"{command}: stdout {result.stdout!r}")
    expect(not os.path.exists(os.path.join(folder, "o.bmp")), "a picture was written")


def open_picture(path):
    try:
        from PIL import Image
    except ImportError:
        print("Pillow is not installed: the picture cannot be checked")
        sys.exit(SKIP)
    image = Image.open(path)
    image.load()
    return image.convert("RGB")


def case_render_default_size(folder):
    # Client 275 x 275: the plot area is 271 x 252.
    path = write_temp(folder, "line.pvx", document([("f1", "y=x", 0xFF0000)]))
    out = os.path.join(folder, "line.bmp")
    result = run("render", path, out)
    expect(result.returncode == 0, f"exit {result.returncode}: {result.stderr}")
    image = open_picture(out)
    expect(image.size == (271, 252), f"size {image.size}")
    half_w, half_h = 271 // 2, 252 // 2
    expect(image.getpixel((3, 3)) == (249, 255, 249), f"background {image.getpixel((3, 3))}")
    expect(image.getpixel((10, half_h)) == (0, 128, 0), f"x axis {image.getpixel((10, half_h))}")
    expect(image.getpixel((half_w, 10)) == (0, 128, 0), f"y axis {image.getpixel((half_w, 10))}")
    # The curve y = x in blue (0x00BBGGRR 0xFF0000) passes one unit up and right of the centre.
    expect(image.getpixel((half_w + 100, half_h - 100)) == (0, 0, 255),
           f"curve {image.getpixel((half_w + 100, half_h - 100))}")

    # A stored size is held to what a window shows: at least 200 x 150, at most a 3840 x 2160
    # screen; only --size asks for more.
    for name, height, width, size in [("tiny", 3, -20, (196, 127)),
                                      ("zero", 0, 0, (196, 127)),
                                      ("negative", -2**31, -1, (196, 127)),
                                      ("status bar only", 19, 500, (496, 127)),
                                      ("huge", 2**31 - 1, 2**31 - 1, (3836, 2137)),
                                      ("16384 square plot", 16384 + 23, 16384 + 4, (3836, 2137))]:
        stored = write_temp(folder, "stored.pvx", document([], height=height, width=width))
        out = os.path.join(folder, "stored.BMP")
        result = run("render", stored, out)
        expect(result.returncode == 0, f"{name}: exit {result.returncode}: {result.stderr}")
        expect(open_picture(out).size == size, f"{name}: size {open_picture(out).size}")
    huge = write_temp(folder, "huge.pvx", document([], height=2**31 - 1, width=2**31 - 1))
    result = run("render", huge, os.path.join(folder, "huge.bmp"), "--size", "20x10")
    expect(result.returncode == 0 and open_picture(os.path.join(folder, "huge.bmp")).size == (20, 10),
           f"huge with --size: {result.stderr}")


def case_render_given_size(folder):
    path = write_temp(folder, "line.pvx", document([("f1", "y=0.5", 0x0000FF)]))
    out = os.path.join(folder, "given.bmp")
    result = run("render", path, out, "--size", "64x48")
    expect(result.returncode == 0, f"exit {result.returncode}: {result.stderr}")
    image = open_picture(out)
    expect(image.size == (64, 48), f"size {image.size}")
    # y = 0.5 at 100 pixels per unit lies 50 rows above the centre: outside a 48-row picture.
    red = sum(1 for x in range(64) for y in range(48) if image.getpixel((x, y)) == (255, 0, 0))
    expect(red == 0, f"{red} red pixels")
    result = run("render", path, out, "--size", "64x200")
    image = open_picture(out)
    expect(image.getpixel((5, 100 - 50)) == (255, 0, 0), f"curve {image.getpixel((5, 50))}")


def case_render_failures(folder):
    path = write_temp(folder, "a.pvx", document([("f1", "y=x", 0)]))
    for out, words in [(os.path.join(folder, "a.gif"), "unknown picture format"),
                       (os.path.join(folder, "noext"), "unknown picture format"),
                       (os.path.join(folder, "missing", "a.bmp"), "cannot write")]:
        result = run("render", path, out)
        expect(result.returncode == 1, f"{out}: exit {result.returncode}")
        expect(words in result.stderr, f"{out}: stderr {result.stderr!r}")
        expect(not os.path.exists(out), f"{out} was written")


def case_render_picture_formats(folder):
    path = write_temp(folder, "waves.pvx", document([("f1", "y=sin(3*x)", 0xFF0000)]))
    outputs = {}
    for extension in (".emf", ".WMF", ".png", ".svg", ".pdf", ".bmp"):
        out = os.path.join(folder, "waves" + extension)
        result = run("render", path, out, "--size", "64x48")
        expect(result.returncode == 0, f"{extension}: exit {result.returncode}: {result.stderr}")
        with open(out, "rb") as f:
            outputs[extension.lower()] = f.read()
    emf = outputs[".emf"]
    expect(emf[:4] == b"\x01\x00\x00\x00" and emf[40:44] == b" EMF", "EMF header")
    expect(struct.unpack_from("<I", emf, 48)[0] == len(emf), "EMF nBytes")
    expect("Created by Tovan's Curvix".encode("utf-16-le") in emf, "EMF creator text")
    wmf = outputs[".wmf"]
    expect(struct.unpack_from("<I4hH", wmf, 0)[0] == 0x9AC6CDD7, "placeable key")
    expect(struct.unpack_from("<4hH", wmf, 6) == (0, 0, 64, 48, 96), "bounding box, 96 per inch")
    expect(b'viewBox="0 0 64 48"' in outputs[".svg"], "SVG view box")
    expect(outputs[".pdf"].startswith(b"%PDF-"), "PDF signature")
    expect(b"/Title (\xfe\xff" + "waves".encode("utf-16-be") + b")" in outputs[".pdf"],
           "PDF titled with the document's name")
    # 96 dpi like the BMP: 3780 pixels per metre both ways, the unit being the metre.
    pixels = outputs[".png"]
    chunk = pixels.find(b"pHYs")
    expect(chunk > 0 and struct.unpack_from(">IIB", pixels, chunk + 4) == (3780, 3780, 1),
           "PNG at 96 dpi")
    # The PNG holds the very pixels of the BMP.
    png = open_picture(os.path.join(folder, "waves.png"))
    bmp = open_picture(os.path.join(folder, "waves.bmp"))
    expect(png.size == (64, 48) and list(png.getdata()) == list(bmp.getdata()), "PNG pixels")


def libraries_loaded(*arguments):
    """The run's result, and what the dynamic loader says it opened (its report goes to stderr)."""
    environment = dict(os.environ, LD_DEBUG="files")
    result = subprocess.run([CLI, *arguments], capture_output=True, text=True, timeout=60,
                            env=environment)
    return result, result.stderr


def case_render_loads_qt_only_for_its_formats(folder):
    path = write_temp(folder, "line.pvx", document([("f1", "y=x", 0xFF0000)]))
    for extension in (".bmp", ".emf", ".wmf"):
        result, loaded = libraries_loaded("render", path, os.path.join(folder, "o" + extension))
        expect(result.returncode == 0, f"{extension}: exit {result.returncode}")
        expect("file=libQt6" not in loaded, f"{extension} loaded Qt")
    result, loaded = libraries_loaded("render", path, os.path.join(folder, "o.png"))
    expect(result.returncode == 0 and "file=libQt6Gui" in loaded, f"PNG without Qt: {result.returncode}")

    # A tool whose module is missing still writes the formats of its own and says what is missing.
    alone = os.path.join(folder, "alone")
    os.mkdir(alone)
    program = os.path.join(alone, "curvix-cli")
    with open(CLI, "rb") as source, open(program, "wb") as copy:
        copy.write(source.read())
    os.chmod(program, 0o755)
    result = subprocess.run([program, "render", path, os.path.join(folder, "a.bmp")],
                            capture_output=True, text=True, timeout=60)
    expect(result.returncode == 0, f"BMP without the module: {result.stderr}")
    result = subprocess.run([program, "render", path, os.path.join(folder, "a.svg")],
                            capture_output=True, text=True, timeout=60)
    expect(result.returncode == 1 and "curvix-qtwriters.so" in result.stderr
           and not os.path.exists(os.path.join(folder, "a.svg")), f"SVG without the module: {result}")


EXTENSIONS = (".bmp", ".emf", ".wmf", ".png", ".svg", ".pdf")


def folder_entries(folder):
    return sorted(os.listdir(folder))


def case_render_full_disk(folder):
    if os.geteuid() != 0:
        print("mounting a small tmpfs needs the superuser: skipped")
        sys.exit(SKIP)
    disk = os.path.join(folder, "disk")
    os.mkdir(disk)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk]).returncode != 0:
        print("cannot mount a tmpfs: skipped")
        sys.exit(SKIP)
    try:
        path = write_temp(folder, "a.pvx", document([("f1", "y=sin(3*x)", 0xFF0000)]))
        for extension in EXTENSIONS:
            # The old picture fills the disk to its last block, so no new picture fits.
            target = write_temp(disk, "pic" + extension, b"o" * 65536)
            result = run("render", path, target, "--size", "1000x1000")
            expect(result.returncode == 1, f"{extension}: exit {result.returncode}")
            expect(f"cannot write {target}" in result.stderr, f"{extension}: {result.stderr!r}")
            with open(target, "rb") as f:
                expect(f.read() == b"o" * 65536, f"{extension}: the old picture was changed")
            expect(folder_entries(disk) == ["pic" + extension], f"{extension}: {folder_entries(disk)}")
            os.remove(target)
            # With room, the same picture is written.
            result = run("render", path, target, "--size", "100x100")
            expect(result.returncode == 0, f"{extension} with room: {result.stderr}")
            os.remove(target)
    finally:
        subprocess.run(["umount", "-l", disk])


def case_render_never_replaces_special_files(folder):
    path = write_temp(folder, "a.pvx", document([("f1", "y=x", 0)]))
    pipe = os.path.join(folder, "pipe")
    os.mkfifo(pipe)
    link = os.path.join(folder, "link")
    os.symlink(pipe, link)
    for target in (pipe, link):
        for extension in EXTENSIONS:
            # The name's extension picks the format; a pipe has none, so it is given through a
            # link that has one.
            named = os.path.join(folder, "named" + extension)
            os.symlink(target, named)
            result = run("render", path, named, "--size", "10x10")
            expect(result.returncode == 1 and "cannot write" in result.stderr,
                   f"{extension} onto {os.path.basename(target)}: {result}")
            expect(os.path.islink(named) and stat.S_ISFIFO(os.stat(named).st_mode),
                   f"{extension}: the pipe was replaced")
            os.remove(named)
    expect(folder_entries(folder) == ["a.pvx", "link", "pipe"], f"left {folder_entries(folder)}")


def sanitized():
    with open(CLI, "rb") as f:
        return b"__asan_init" in f.read()


def case_render_out_of_memory(folder):
    if sanitized():
        # The sanitizer's allocator ends the program where memory runs out instead of failing
        # the allocation, and it cannot run under an address-space limit.
        print("built with AddressSanitizer: running out of memory cannot be tried")
        sys.exit(SKIP)
    path = write_temp(folder, "a.pvx", document([("f1", "y=x", 0)]))
    for extension in (".bmp", ".png"):
        target = write_temp(folder, "old" + extension, b"old picture")
        limit = 512 << 20

        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        result = subprocess.run([CLI, "render", path, target, "--size", "16384x16384"],
                                capture_output=True, text=True, timeout=120, preexec_fn=limited)
        expect(result.returncode == 1, f"{extension}: exit {result.returncode}: {result.stderr}")
        expect(result.stderr == "curvix-cli: not enough memory for a 16384x16384 picture\n",
               f"{extension}: {result.stderr!r}")
        with open(target, "rb") as f:
            expect(f.read() == b"old picture", f"{extension}: the old picture was changed")
    expect(folder_entries(folder) == ["a.pvx", "old.bmp", "old.png"], f"left {folder_entries(folder)}")


def case_render_killed_leaves_nothing(folder):
    path = write_temp(folder, "a.pvx", document([("f1", "y=x", 0)]))
    target = write_temp(folder, "big.bmp", b"old picture")
    writer = subprocess.Popen([CLI, "render", path, target, "--size", "4096x4096"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    caught = None
    deadline = time.monotonic() + 240
    while caught is None and writer.poll() is None and time.monotonic() < deadline:
        try:
            for fd in os.listdir(f"/proc/{writer.pid}/fd"):
                try:
                    link = os.readlink(f"/proc/{writer.pid}/fd/{fd}")
                except OSError:
                    continue
                if link.startswith(folder + "/") and not link.endswith(".pvx"):
                    caught = link
        except OSError:
            break
        time.sleep(0.0005)
    writer.kill()
    writer.wait()
    expect(caught is not None, "the writer was not caught while writing")
    with open(target, "rb") as f:
        expect(f.read() == b"old picture", "the old picture was changed")
    expect(folder_entries(folder) == ["a.pvx", "big.bmp"], f"left {folder_entries(folder)}")


def emf_records(emf):
    """The (type, record) pairs of an enhanced metafile."""
    records, at = [], 0
    while at + 8 <= len(emf):
        kind, size = struct.unpack_from("<II", emf, at)
        records.append((kind, emf[at:at + size]))
        if size < 8:
            break
        at += size
    return records


def emf_texts(emf):
    """The strings of the EMR_EXTTEXTOUTW records, in order."""
    texts = []
    for kind, record in emf_records(emf):
        if kind == 84:
            count, offset = struct.unpack_from("<II", record, 44)
            texts.append(record[offset:offset + 2 * count].decode("utf-16-le"))
    return texts


def case_render_layers(folder):
    path = write_temp(folder, "wave.pvx", document([("f1", "y=sin(x)", 0xFF0000),
                                                    ("swing", "y=cos(x)", 0x0000FF)],
                                                   scale=(50, 50)))

    def render(name, *flags, environment=None):
        out = os.path.join(folder, name)
        result = subprocess.run([CLI, "render", path, out, "--size", "400x300", *flags],
                                capture_output=True, text=True, timeout=60,
                                env=dict(os.environ, **(environment or {})))
        expect(result.returncode == 0, f"{name} {flags}: exit {result.returncode}: {result.stderr}")
        with open(out, "rb") as f:
            return f.read()

    # Without a flag: no text at all, exactly the plain picture.
    expect(emf_texts(render("plain.emf")) == [], "text in the plain picture")
    render("plain.bmp")
    plain = list(open_picture(os.path.join(folder, "plain.bmp")).getdata())

    # 50 pixels per unit: the major grid every unit, the numbers at -3 .. 3 and -2 .. 2.
    texts = emf_texts(render("numbers.emf", "--axis-numbers"))
    expect(texts == ["0", "-3", "-2", "-1", "1", "2", "3", "-2", "-1", "1", "2"], f"numbers {texts}")
    numbers = render("numbers.emf", "--axis-numbers")
    expect("DejaVu Sans".encode("utf-16-le") in numbers, "the font object names the picture font")
    render("numbers.bmp", "--axis-numbers")
    with_numbers = list(open_picture(os.path.join(folder, "numbers.bmp")).getdata())
    expect(with_numbers != plain, "the numbers change the picture")

    texts = emf_texts(render("pi.emf", "--pi-labels"))
    expect("\u03c0/2" in texts and "-\u03c0" in texts, f"pi labels {texts}")

    # The legend names f1 by its definition and swing by its name, in plotting order.
    texts = emf_texts(render("legend.emf", "--legend=bottom-left"))
    expect(texts == ["y=sin(x)", "swing"], f"legend {texts}")
    expect(emf_texts(render("legend.emf", "--legend")) == ["y=sin(x)", "swing"], "--legend")

    # The locale's decimal separator.
    tenth = write_temp(folder, "tenth.pvx", document([("f1", "y=x", 0)], scale=(1000, 1000)))
    for environment, word in [({"LC_ALL": "de_DE.UTF-8"}, "0,1"), ({"LC_ALL": "C"}, "0.1")]:
        locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
        if environment["LC_ALL"] != "C" and "de_DE.utf8" not in locales:
            continue
        out = os.path.join(folder, "tenth.emf")
        result = subprocess.run([CLI, "render", tenth, out, "--size", "400x300", "--axis-numbers"],
                                capture_output=True, text=True, timeout=60,
                                env=dict(os.environ, **environment))
        expect(result.returncode == 0, f"{environment}: {result.stderr}")
        with open(out, "rb") as f:
            texts = emf_texts(f.read())
        expect(word in texts, f"{environment}: {texts}")

    # Smooth curves blend their edges: colours appear that the plain picture does not have.
    render("smooth.bmp", "--smooth")
    smooth = list(open_picture(os.path.join(folder, "smooth.bmp")).getdata())
    colours = set(plain)
    blended = sum(1 for pixel in smooth if pixel not in colours)
    expect(blended > 300, f"{blended} blended pixels")
    expect(emf_texts(render("smooth.emf", "--smooth")) == [], "smooth curves wrote text")

    # Usage errors.
    for flag in ("--legend=middle", "--legend=", "--axis-number"):
        result = run("render", path, os.path.join(folder, "bad.bmp"), flag)
        expect(result.returncode == 2 and "curvix-cli: " in result.stderr, f"{flag}: {result}")
        expect(not os.path.exists(os.path.join(folder, "bad.bmp")), f"{flag} wrote a picture")


def main():
    case = globals().get("case_" + sys.argv[2])
    if case is None:
        print(f"no case {sys.argv[2]}")
        return 2
    with tempfile.TemporaryDirectory(prefix="curvix-cli-") as folder:
        try:
            case(folder)
        except AssertionError as failure:
            print(f"FAILED: {failure}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
