#!/usr/bin/env python3
"""Keeps the modules in their layers.

Each folder under src/ is a module; its subfolders (src/stock/movements, src/sales/orders...)
belong to it. A module uses only modules of the layers below its own: an #include "<module>/..."
of a module of the same layer or a higher one fails, and so does a qv_<module> library that
CMakeLists.txt links to a module not below it.

    check_layers.py SOURCE_DIR            check the tree; exit 1 and name every climb
    check_layers.py --self-test           check that a planted climb is caught
"""
import os
import re
import sys
import tempfile

# Bottom first; modules of one line stand side by side and do not use each other.
LAYERS = [
    ["core"],
    ["login", "reports", "customers"],
    ["products", "cash", "shell"],
    ["stock", "tools"],
    ["sales", "suppliers"],
    ["purchasing", "switchboards"],
    ["app"],
]
LAYER = {m: i for i, line in enumerate(LAYERS) for m in line}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([a-z]+)/', re.M)
LIBRARY = re.compile(r'(?:qv_module\(\s*(\w+)\s+\S+|target_link_libraries\(\s*qv_(\w+)\s+\w+)([^)]*)\)', re.S)


def climbs(root):
    found = []
    src = os.path.join(root, "src")
    modules = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for m in modules:
        if m not in LAYER:
            found.append(f"src/{m}: a module without a layer (add it to the list)")
            continue
        for folder, _, files in os.walk(os.path.join(src, m)):
            for f in sorted(files):
                if not f.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, f)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    text = fh.read()
                for used in INCLUDE.findall(text):
                    if used in LAYER and used != m and LAYER[used] >= LAYER[m]:
                        line = text[: text.find(f"{used}/")].count("\n") + 1
                        found.append(f"{os.path.relpath(path, root)}:{line}: {m} includes {used}")
    cmake = os.path.join(root, "CMakeLists.txt")
    if os.path.exists(cmake):
        with open(cmake, encoding="utf-8") as fh:
            text = fh.read()
        for a, b, libs in LIBRARY.findall(text):
            m = a or b
            if m not in LAYER:
                continue
            for used in re.findall(r"\bqv_(\w+)", libs):
                if used in LAYER and used != m and LAYER[used] >= LAYER[m]:
                    found.append(f"CMakeLists.txt: qv_{m} links qv_{used}")
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(rel, text):
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
        write("src/core/A.h", "#pragma once\n")
        write("src/stock/B.cpp", '#include "core/A.h"\n#include "products/C.h"\n')
        write("src/sales/D.cpp", '#include "stock/B.h"\n')
        write("CMakeLists.txt", "qv_module(stock src/stock qv_products qv_core)\n")
        if climbs(root):
            print("self-test: a tree without climbs was refused:", climbs(root))
            return 1
        # A subfolder of a module reaching up, the same layer, and a library linked upwards.
        write("src/stock/movements/E.cpp", '#include <QString>\n#include "sales/F.h"\n')
        write("src/tools/G.cpp", '#include "stock/B.h"\n')
        write("CMakeLists.txt", "qv_module(stock src/stock qv_products qv_core)\n"
                                "target_link_libraries(qv_reports PUBLIC qv_shell)\n")
        got = climbs(root)
        want = ["src/stock/movements/E.cpp:2: stock includes sales", "src/tools/G.cpp:1: tools includes stock",
                "CMakeLists.txt: qv_reports links qv_shell"]
        if sorted(got) != sorted(want):
            print("self-test: expected", want, "got", got)
            return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = climbs(argv[1])
    for f in found:
        print(f)
    if found:
        print("Layers, bottom first:", "; ".join(", ".join(line) for line in LAYERS))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
