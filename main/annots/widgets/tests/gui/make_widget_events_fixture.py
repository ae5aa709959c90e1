"""Writes the fixture of the widget event tests with pikepdf: on one page of 400 x 400 units, text
fields one below the other, each 200 x 20 from x = 50, and a read-only field "log" at the bottom
into which the scripts write what they saw:

  plain     no script
  reject    keystroke script: hands back "?" and refuses the change
  upper     keystroke script: upper-cases what is typed while typing
  formatted format script only: shows the value in brackets
  checked   validate script only: refuses "bad"
  a.b       field b under a: its keystroke types the event's targetName
  fixed     keystroke script: tries to change the event's read-only members and types them
  merged    keystroke script: types the length of the text the keystroke would make (the text
            being edited with the change put over its selection)
  focus     widget focus (Fo) and blur (Bl) scripts, a mouse-up (U) that marks the event and an
            activation (A) that logs whether it sees the mark

Usage: make_widget_events_fixture.py OUTPUT.pdf
"""
import sys

import pikepdf

LOG = 'var log = this.getField("log"); log.value = log.value + '


def script(pdf, text):
    return pdf.make_indirect(pikepdf.Dictionary(S=pikepdf.Name.JavaScript, JS=pikepdf.String(text)))


def main(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(400, 400))
    page = pdf.pages[0]
    helv = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                                                BaseFont=pikepdf.Name.Helvetica,
                                                Encoding=pikepdf.Name.WinAnsiEncoding))
    fields = pikepdf.Array()
    annots = pikepdf.Array()

    def widget(top, **entries):
        annot = pikepdf.Dictionary(Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Widget, P=page.obj, F=4,
                                   Rect=[50, top - 20, 250, top], **entries)
        annot = pdf.make_indirect(annot)
        annots.append(annot)
        return annot

    def field(name, top, field_actions=None, widget_actions=None, **entries):
        annot = widget(top, FT=pikepdf.Name.Tx, T=pikepdf.String(name), **entries)
        actions = pikepdf.Dictionary()
        for key, text in (field_actions or {}).items():
            actions[key] = script(pdf, text)
        for key, text in (widget_actions or {}).items():
            if key == "/A":
                annot.A = script(pdf, text)
            else:
                actions[key] = script(pdf, text)
        if len(actions):
            annot.AA = actions
        fields.append(annot)
        return annot

    field("plain", 380)
    field("reject", 350, {"/K": 'event.change = "?"; event.rc = false;'})
    field("upper", 320, {"/K": "if (!event.willCommit) event.change = event.change.toUpperCase();"})
    field("formatted", 290, {"/F": 'event.value = "[" + event.value + "]";'})
    field("checked", 260, {"/V": 'if (event.value == "bad") event.rc = false;'})
    # b is a kid of a: its widget is the kid itself.
    parent = pdf.make_indirect(pikepdf.Dictionary(FT=pikepdf.Name.Tx, T=pikepdf.String("a"), Kids=pikepdf.Array()))
    kid = widget(230, T=pikepdf.String("b"), Parent=parent,
                 AA=pikepdf.Dictionary(K=script(pdf, "if (!event.willCommit) event.change = event.targetName;")))
    parent.Kids.append(kid)
    fields.append(parent)
    field("fixed", 200, {"/K": "if (!event.willCommit) {"
                                ' event.type = "x"; event.name = "x"; event.targetName = "x"; event.willCommit = 1;'
                                ' event.change = [event.type, event.name, event.targetName, event.willCommit].join("|"); }'})
    field("focus", 170, widget_actions={"/Fo": LOG + '"Fo;";', "/Bl": LOG + '"Bl;";',
                                        "/U": "event.marked = true;",
                                        "/A": LOG + '(event.marked ? "A:same;" : "A:fresh;");'})
    field("merged", 110, {"/K": "if (!event.willCommit) event.change = String(AFMergeChange(event).length);"})
    field("log", 40, Ff=1)
    page.obj.Annots = annots
    pdf.Root.AcroForm = pikepdf.Dictionary(Fields=fields, DA=pikepdf.String("/Helv 10 Tf 0 g"),
                                           DR=pikepdf.Dictionary(Font=pikepdf.Dictionary(Helv=helv)))
    pdf.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
