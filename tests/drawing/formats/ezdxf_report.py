"""Reads a DXF file with ezdxf, audits it and prints what it holds, one
item a line with its fields separated by tabs, for the DXF tests to compare:

    audit-errors <n>          followed by one "audit-error <text>" per error
    layer <name> <colour> <on 0|1> <line type>
    ltype <name> <element count>
    block <name> <entity count>
    entity <type> <layer> <colour>   (model space, in file order)
    point <x> <y>             first point of the entity before it
"""
import sys

import ezdxf


def first_point(entity):
    for attrib in ("start", "center", "insert", "location"):
        if entity.dxf.hasattr(attrib):
            return entity.dxf.get(attrib)
    if entity.dxftype() == "POLYLINE":
        for vertex in entity.vertices:
            return vertex.dxf.location
    if entity.dxftype() == "SOLID":
        return entity.dxf.vtx0
    return None


def out(*fields):
    print("\t".join(str(field) for field in fields))


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out("audit-errors", len(auditor.errors))
    for error in auditor.errors:
        out("audit-error", error.message)
    for layer in doc.layers:
        out("layer", layer.dxf.name, abs(layer.dxf.color), 0 if layer.is_off() else 1, layer.dxf.linetype)
    for ltype in doc.linetypes:
        elements = [tag for tag in ltype.pattern_tags.tags if tag.code == 49]
        out("ltype", ltype.dxf.name, len(elements))
    for block in doc.blocks:
        out("block", block.name, len(block))
    for entity in doc.modelspace():
        out("entity", entity.dxftype(), entity.dxf.layer, entity.dxf.get("color", 256))
        point = first_point(entity)
        if point is not None:
            out("point", "%.6f" % point[0], "%.6f" % point[1])


if __name__ == "__main__":
    main(sys.argv[1])
