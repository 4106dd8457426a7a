#!/usr/bin/env python3
"""Writes mutated saved games for the replay fuzz target.

usage: make_replay_corpus.py OUT_DIR [SAVE ...]

Each save given (default: the saves of controller/fuzz/corpus and controller/fuzz/replay_seeds,
the latter written by kt-debug sessions that saved, loaded and saved again) is changed the ways a damaged or
hand-edited save is: an entry dropped, duplicated or moved, the log reversed or cut, the seed
changed, a card id, a seat or a payment changed, a stored hash changed, an out-of-range
configuration value. Every mutation is written as its own compact file; the same inputs always
give the same files. Files of at most --keep-bytes also go to --keep DIR (the committed corpus).
"""
import argparse
import copy
import json
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent


def entries(save):
    return save["ActionLog"]["_actions"]["$values"]


def set_entries(save, values):
    save["ActionLog"]["_actions"]["$values"] = values
    save["ActionLog"]["Size"] = len(values)


def int_fields(node, path=()):
    """Every integer member below node, as (container, key)."""
    if isinstance(node, dict):
        for k, v in node.items():
            if isinstance(v, bool):
                continue
            if isinstance(v, int) and k not in ("UID",):
                yield node, k
            else:
                yield from int_fields(v, path + (k,))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            if isinstance(v, int) and not isinstance(v, bool):
                yield node, i
            else:
                yield from int_fields(v, path + (i,))


def mutations(save, rng):
    log = entries(save)
    n = len(log)

    def with_log(values):
        s = copy.deepcopy(save)
        set_entries(s, values)
        return s

    if n:
        for i in sorted(rng.sample(range(n), min(n, 6))):
            yield f"drop{i}", with_log(log[:i] + log[i + 1:])
            yield f"dup{i}", with_log(log[:i + 1] + [copy.deepcopy(log[i])] + log[i + 1:])
            j = rng.randrange(n)
            moved = log[:i] + log[i + 1:]
            moved.insert(j, log[i])
            yield f"move{i}to{j}", with_log(moved)
        yield "reversed", with_log(list(reversed(log)))
        yield "half", with_log(log[: n // 2])
    s = copy.deepcopy(save)
    s["Config"]["Seed"] = (s["Config"].get("Seed", 0) + 1) & 0x7FFFFFFF
    yield "seed", s
    for name, value in (("VPTokenCount", 999999), ("VPTokenCount", 2**31 - 1), ("VPTokenCount", 0),
                        ("NetTurnTimeLimit", 2**31 - 1), ("GameConfigVersion", 99)):
        s = copy.deepcopy(save)
        s["Config"][name] = value
        yield f"config-{name}-{value}", s
    # One integer of one action (a card id, a seat, a payment, an index) changed.
    for k in range(12):
        if not n:
            break
        s = copy.deepcopy(save)
        i = rng.randrange(n)
        fields = list(int_fields(entries(s)[i]["Action"]))
        if not fields:
            continue
        container, key = rng.choice(fields)
        container[key] = rng.choice([container[key] + 1, container[key] - 1, -1, 9999, 2**31 - 1])
        yield f"int{k}-e{i}-{key}", s
    for k in range(3):
        if not n:
            break
        s = copy.deepcopy(save)
        i = rng.randrange(n)
        entries(s)[i]["ResultingHash"] ^= 0x5A5A5A5A
        yield f"hash{k}-e{i}", s


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("saves", nargs="*")
    ap.add_argument("--keep", help="also copy the small files here")
    ap.add_argument("--keep-bytes", type=int, default=6000)
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    keep = pathlib.Path(args.keep) if args.keep else None
    if keep:
        keep.mkdir(parents=True, exist_ok=True)
    saves = [pathlib.Path(p) for p in args.saves] or sorted(
        list((ROOT / "corpus").glob("*.kt")) + list((ROOT / "replay_seeds").glob("*.kt")))
    written = kept = 0
    for path in saves:
        save = json.loads(path.read_text())
        if "ActionLog" not in save or "_actions" not in save["ActionLog"]:
            continue
        rng = random.Random(path.name)
        for tag, mutated in mutations(save, rng):
            text = json.dumps(mutated, separators=(",", ":"))
            name = f"{path.stem.replace('#', '_')}-{tag}.kt"
            (out / name).write_text(text)
            written += 1
            if keep and len(text) <= args.keep_bytes:
                (keep / name).write_text(text)
                kept += 1
    print(f"wrote {written} mutated saves to {out}" + (f", kept {kept} in {keep}" if keep else ""))


if __name__ == "__main__":
    main()
