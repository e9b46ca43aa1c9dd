"""The JSON documents of ligar-esporta against the published schema.

    valida_schema.py SCHEMA DOCUMENT...

Exit 0 when every document holds; 1 with the errors otherwise. Before that,
the schema must itself be a valid 2020-12 schema and must refuse documents
that break it, so that a schema that allowed anything could not pass.
"""
import copy
import json
import sys

from jsonschema import Draft202012Validator


def errori(validatore, documento):
    return sorted(validatore.iter_errors(documento), key=lambda e: list(e.path))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    Draft202012Validator.check_schema(schema)
    validatore = Draft202012Validator(schema)
    esito = 0
    for nome in sys.argv[2:]:
        with open(nome, encoding="utf-8") as f:
            documento = json.load(f)
        for e in errori(validatore, documento):
            print(f"{nome}: {'/'.join(map(str, e.path))}: {e.message}")
            esito = 1
        guasti = []
        d = copy.deepcopy(documento)
        del d["classifica"]
        guasti.append(("no standings", d))
        d = copy.deepcopy(documento)
        d["classifica"]["righe"][0]["colore"] = "giallo"
        guasti.append(("a member the schema does not name", d))
        d = copy.deepcopy(documento)
        d["calendario"][0]["incontri"][0]["stato"] = "vinta"
        guasti.append(("a state no match has", d))
        d = copy.deepcopy(documento)
        d["calendario"][0]["incontri"][0]["stato"] = "punteggio"
        d["calendario"][0]["incontri"][0].pop("gol_casa", None)
        guasti.append(("a score without its goals", d))
        for perche, d in guasti:
            if not errori(validatore, d):
                print(f"{nome}: the schema let through {perche}")
                esito = 1
    return esito


if __name__ == "__main__":
    sys.exit(main())
