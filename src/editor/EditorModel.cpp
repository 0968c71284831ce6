/*
 * Holds the editor's source and result texts, each kept at exactly Rows items. It also keeps a
 * count of non-empty source lines, which is copied into the machine's editorUsage under its lock
 * whenever it changes. setSource adjusts the count by the one row's change, while the whole-list
 * setters count again from scratch.
 */
#include "editor/EditorModel.h"

#include "machine/Machine.h"

EditorModel::EditorModel(Machine &machine, QObject *parent)
    : QObject(parent), machine_(machine), sources_(emptyTexts()), results_(emptyTexts())
{
    publishUsage();
}

EditorModel::Texts EditorModel::emptyTexts()
{
    Texts texts;
    texts.resize(Rows);
    return texts;
}

void EditorModel::fit(Texts &texts)
{
    texts.resize(Rows);
}

void EditorModel::setSource(int address, const QString &text)
{
    // The same text, or an address outside 0..Rows-1, returns early with no signal and no usage
    // update.
    if (address < 0 || address >= Rows || sources_[address] == text)
        return;
    const int before = used_;
    // Empty to text adds 1, text to empty subtracts 1, and text to other text adds 0.
    used_ += int(!text.isEmpty()) - int(!sources_[address].isEmpty());
    sources_[address] = text;
    if (used_ != before)
        publishUsage();
    Q_EMIT rowsChanged(address, address);
}

void EditorModel::setSources(const Texts &texts)
{
    sources_ = texts;
    fit(sources_);
    recount();
    Q_EMIT rowsChanged(0, Rows - 1);
}

void EditorModel::setResults(const Texts &results)
{
    results_ = results;
    fit(results_);
    Q_EMIT rowsChanged(0, Rows - 1);
}

void EditorModel::clear()
{
    sources_ = emptyTexts();
    results_ = emptyTexts();
    recount();
    Q_EMIT rowsChanged(0, Rows - 1);
}

void EditorModel::recount()
{
    int used = 0;
    for (const QString &text : sources_)
        used += int(!text.isEmpty());
    used_ = used;
    publishUsage();
}

void EditorModel::publishUsage()
{
    Machine::Access m(machine_);
    m->editorUsage.edit([this](EditorUsage &u) {
        u.rows = GridRows;
        u.usedRows = used_;
    });
}
