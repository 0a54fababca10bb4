#!/usr/bin/env python3
"""Makes a save of a long row for the frame benchmarks: every built hangar of SOURCE (a save as
tarnbolt-save dumps it) copied over and over until the row has COUNT built hangars, each with a copy
of its tank, then the hangar for sale. Prints the JSON that `tarnbolt-save write` takes.

    tarnbolt-save dump long-game.bin > source.json
    bench/web/make_row_save.py source.json 60 | tarnbolt-save write - row60.bin
"""
import copy
import itertools
import json
import sys


def renumber(record, ids):
    """A deep copy of a record with fresh $id numbers (and its $refs following them)."""
    mapping = {}

    def walk(value):
        if isinstance(value, dict):
            out = {}
            for key, item in value.items():
                if key == "$id":
                    mapping[item] = next(ids)
                    out[key] = mapping[item]
                elif key == "$ref":
                    out[key] = mapping.get(item, item)
                else:
                    out[key] = walk(item)
            return out
        if isinstance(value, list):
            return [walk(item) for item in value]
        return value

    return walk(record), mapping


def main():
    source = json.load(open(sys.argv[1]))
    count = int(sys.argv[2])
    tanks = {tank["$id"]: tank for tank in source["tankData"]}
    built = [h for h in source["hangarData"] if h["IsBuilt"] and h.get("TankData")]
    for_sale = [h for h in source["hangarData"] if not h["IsBought"]]
    if not built or not for_sale:
        sys.exit("the source save needs built hangars with tanks and one for sale")
    ids = itertools.count(1)
    data, _ = renumber(source["data"], ids)
    out_tanks, out_hangars = [], []
    for k in range(count):
        hangar = built[k % len(built)]
        tank, mapping = renumber(tanks[hangar["TankData"]["$ref"]], ids)
        tank["Id"] = f"{100000 + k}bench"
        out_tanks.append(tank)
        copy_of_hangar, _ = renumber({key: value for key, value in hangar.items() if key != "TankData"}, ids)
        copy_of_hangar["TankId"] = tank["Id"]
        copy_of_hangar["TankData"] = {"$ref": tank["$id"]}
        out_hangars.append(copy_of_hangar)
    last, _ = renumber(for_sale[0], ids)
    out_hangars.append(last)
    driver, _ = renumber(source["targetDriver"], ids)
    json.dump({"data": data, "tankData": out_tanks, "hangarData": out_hangars, "targetDriver": driver},
              sys.stdout, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main()
