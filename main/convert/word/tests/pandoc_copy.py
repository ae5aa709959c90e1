"""A copy of a Word package that pandoc reads: pandoc 2.17 decodes parts as UTF-8 only."""
import os
import zipfile

from lxml import etree


def utf8_copy(path, folder):
    """pandoc 2.17 decodes parts as UTF-8 only: a copy whose parts lxml re-encoded."""
    copy = os.path.join(folder, "utf8.docx")
    with zipfile.ZipFile(path) as source, zipfile.ZipFile(copy, "w", zipfile.ZIP_DEFLATED) as target:
        for name in source.namelist():
            data = source.read(name)
            if name.endswith((".xml", ".rels")):
                data = etree.tostring(etree.fromstring(data), xml_declaration=True, encoding="UTF-8", standalone=True)
            target.writestr(name, data)
    return copy
