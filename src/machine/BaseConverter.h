#pragma once
// The base converter's fields and labels without widgets: an integer shown in bases 2, 8, 10, 16
// and two free bases, a real shown as its 32-bit float text, and a memory pair read as one float.
// Writing a field's text runs that field's handler at once, nested inside the writer, when the
// text really changes; the handlers write the fields that depend on them, so a change spreads
// until every write finds its field already holding the text. The window is a view over this.

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class BaseConverter {
public:
    enum Field {
        Decimal, Binary, Octal, Hexa, Ascii, Base, OtherBase, BaseSeg, Other2Base,
        DecimalFloat, BinaryFloat, DirMem, FieldCount
    };
    enum Label {
        BinaryHint,          // hint of the binary field: its length
        LetOtraBase, Limite1, Let2OtraBase, Limite2,
        Errores,             // the window's one message line
        Binarioflot, Exp, Mantisa, NumeroCalculado,
        LetDirMem2,          // the second address of the memory pair
        LabelCount
    };
    enum class Key { Pass, Refuse, Drop };

    // The texts of memory cells `address` and `address + 1` joined, the cell after FFF read as
    // empty; `address` lies in 0..4095.
    using PairReader = std::function<QString(int address)>;
    // The user's decimal separator.
    using SeparatorSource = std::function<QChar()>;

    BaseConverter(PairReader readPair, SeparatorSource separator);

    const QString &text(Field field) const { return fields_[field]; }
    const QString &label(Label which) const { return labels_[which]; }
    // Characters the user may type or paste into the field; handlers may write more.
    int typingLimit(Field field) const { return limits_[field]; }
    // Fields that turn every letter written into them into upper case.
    static bool upperCase(Field field);

    // The rule of text writes: a user's change and a handler's write alike.
    void write(Field field, const QString &text);
    // A typed character: whether it goes in (perhaps changed, as "," into "."). Fields without a
    // filter let everything through.
    Key typed(Field field, QChar &c);
    // The arrows beside the decimal field and the two base fields.
    void stepUpDown(Field field, int delta);
    // A click into the float bit field: an all-zero text is emptied so 32 bits can be typed.
    void clickBinaryFloat();
    // Enter in the address field reads the pair again.
    void readMemoryPair();

private:
    struct FreeBase {
        Field base, field;
        Label title, limit;
    };
    static const FreeBase Free[2];
    static const FreeBase &freeBaseOf(Field f);

    void changed(Field field);
    void decimalChanged();
    void fixedBaseChanged(int base);
    void freeFieldChanged(const FreeBase &fb);
    void baseChanged(const FreeBase &fb);
    void decimalFloatChanged();
    void binaryFloatChanged();
    bool readDecimal(int32_t &value);
    void setError(const QString &text) { labels_[Errores] = text; }

    PairReader readPair_;
    SeparatorSource separator_;
    std::array<QString, FieldCount> fields_;
    std::array<QString, LabelCount> labels_;
    std::array<int, FieldCount> limits_{};
    std::array<int, FieldCount> upDown_{};
};
