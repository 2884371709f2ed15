#!/usr/bin/env bash
# What talven --json writes holds to the schema shipped in doc/: the sample,
# seeded random records (one name: an object; several: an array), and the
# schema refuses a document that lost a value.
# Usage: json_schema_test.sh SCHEMA TALVEN_BINARY SAMPLE_PILOT
set -uo pipefail
schema=$(realpath "$1") binary=$(realpath "$2") sample=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# Debian's python3-jsonschema belongs to the system's python3, which need not
# be the first on PATH.
python=""
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c 'import jsonschema' 2>/dev/null; then python=$candidate; break; fi
done
[[ -n $python ]] || { echo "FAIL: no python3 with jsonschema (Debian: python3-jsonschema)"; exit 1; }

"$python" - <<'PY'
import random
rng = random.Random(20261225)
for i in range(20):
    with open(f"random-{i:02}.PLT", "wb") as f:
        f.write(bytes(rng.randrange(256) for _ in range(1706)))
PY
cp "$sample" ROOKIE.PLT
"$binary" --json ROOKIE.PLT > one.json || { echo "FAIL: --json of the sample"; exit 1; }
"$binary" --json random-*.PLT > random.json || { echo "FAIL: --json of the random records"; exit 1; }
"$binary" --json random-00.PLT MISSING.PLT > partial.json 2>/dev/null

"$python" - "$schema" <<'PY'
import json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failures = 0
def check(name, document, valid):
    global failures
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
    if valid and errors:
        failures += 1
        print(f"FAIL: {name}: {errors[0].message} at {list(errors[0].path)}")
    if not valid and not errors:
        failures += 1
        print(f"FAIL: {name}: the schema took it")
one = json.load(open("one.json"))
many = json.load(open("random.json"))
check("the sample", one, True)
check("20 random records", many, True)
assert isinstance(many, list) and len(many) == 20
check("one readable of two names", json.load(open("partial.json")), True)
broken = json.loads(json.dumps(one)); del broken["tours"][3]["missions"][23]
check("a tour short of a mission", broken, False)
broken = json.loads(json.dumps(one)); broken["profile"]["rank"]["text"] = "Admiral"
check("a rank of no name", broken, False)
broken = json.loads(json.dumps(one)); broken["accuracy"]["extra"] = 1
check("a value the program never writes", broken, False)
sys.exit(1 if failures else 0)
PY
status=$?
((status == 0)) && echo "json schema: all documents as expected"
exit $status
