#!/usr/bin/env python3
"""Fails when a folder of src/ reaches itself through the #include "folder/..." lines of its files.

Dependencies between the folders run one way, down (CONTRIBUTING.md): a folder may include any
folder below it, never one that includes it back, directly or through others. The check reads
every quoted include that names a folder of the tree, builds the graph of folders and prints each
cycle it finds with a line that makes each of its steps.

    scripts/check-layers.py [SRC]     # SRC defaults to the repository's src/
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def read_graph(src):
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    # edges[a][b]: the first place where folder a includes folder b, "file:line"
    edges = {folder: {} for folder in folders}
    for folder in folders:
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as lines:
                    for number, line in enumerate(lines, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if target in edges and target != folder:
                            edges[folder].setdefault(target, f"{os.path.relpath(path, src)}:{number}")
    return edges


def find_cycles(edges):
    """The strongly connected components of more than one folder (Tarjan), each as one cycle."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges[node]):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                components.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return [(component, cycle_within(edges, set(component))) for component in components]


def cycle_within(edges, component):
    """A shortest way from the component's first folder back to itself, inside the component."""
    start = min(component)
    paths = {start: [start]}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for target in sorted(edges[node]):
            if target not in component:
                continue
            if target == start:
                return paths[node] + [start]
            if target not in paths:
                paths[target] = paths[node] + [target]
                queue.append(target)
    return [start, start]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    edges = read_graph(src)
    cycles = find_cycles(edges)
    for component, cycle in cycles:
        print("cycle: " + " -> ".join(cycle))
        if len(component) > len(cycle) - 1:
            print("  folders that reach each other: " + ", ".join(component))
        for a, b in zip(cycle, cycle[1:]):
            print(f"  {a} includes {b} at {edges[a][b]}")
    if cycles:
        return 1
    print(f"no folder of {os.path.normpath(src)} includes a folder that includes it back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
