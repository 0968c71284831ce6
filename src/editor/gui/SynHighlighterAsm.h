#pragma once
// The syntax colours of the source text editor: each line is cut into tokens by the assembler
// line scanner and every token gets the style of its kind. Switched off, the whole text takes the
// default style, so the text keeps its font and only loses colours and bold or italic faces.

#include <Qsci/qscilexercustom.h>
#include <QFont>

class TSynAsmSyn : public QsciLexerCustom {
    Q_OBJECT
public:
    // One style per attribute; the scanner's token kinds map onto them.
    enum Style {
        Default,
        Comment,
        Identifier,
        Key,
        Number,
        Space,
        String,
        Symbol,
        Registro,
        Dirmem,
        StyleCount
    };

    explicit TSynAsmSyn(QObject *parent = nullptr);

    bool enabled() const { return enabled_; }
    // Colours on or off; the editor's text is styled again at once.
    void setEnabled(bool on);

    // The editor's font: the plain styles take it as it is, the bold and italic ones with their face.
    void setEditorFont(const QFont &font);

    const char *language() const override;
    QString description(int style) const override;
    const char *wordCharacters() const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;

private:
    QFont styled(const QFont &base, int style) const;

    bool enabled_ = true;
};
