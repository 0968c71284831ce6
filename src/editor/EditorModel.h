#pragma once
// The memory-type editor's contents: one source line per memory address, and beside it the
// result of the row's last assembly (never shown). The simulation's usage figure counts the
// non-empty source lines; every change of that count is handed to the machine under its lock.
// Lives on the GUI thread.

#include <QObject>
#include <QString>
#include <QStringList>

class Machine;

class EditorModel : public QObject {
    Q_OBJECT
public:
    static constexpr int Rows = 4096;
    // As the simulation counts the grid: its title row and one row per address.
    static constexpr int GridRows = Rows + 1;

    // One text per address; every list the model hands out or takes has `Rows` items (a longer
    // one is cut, a shorter one filled with empty texts).
    using Texts = QStringList;
    static Texts emptyTexts();

    explicit EditorModel(Machine &machine, QObject *parent = nullptr);

    const QString &source(int address) const { return sources_[address]; }
    const Texts &sources() const { return sources_; }
    const QString &result(int address) const { return results_[address]; }
    int usedRows() const { return used_; }

    // One source line, as typed.
    void setSource(int address, const QString &text);
    // Every source line at once (results stay).
    void setSources(const Texts &texts);
    void setResults(const Texts &results);
    // Empties every source line and every result.
    void clear();

Q_SIGNALS:
    // Texts of the addresses first..last changed.
    void rowsChanged(int first, int last);

private:
    static void fit(Texts &texts);
    void recount();
    void publishUsage();

    Machine &machine_;
    Texts sources_;
    Texts results_;
    int used_ = 0;
};
