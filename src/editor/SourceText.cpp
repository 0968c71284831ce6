#include "editor/SourceText.h"

#include "editor/EditorHost.h"
#include "machine/SafeFile.h"
#include "machine/TextConv.h"
#include "platform/Cp1252.h"

namespace source {

namespace {

constexpr QChar Blank = u' ';
constexpr int VersionWordLength = 8; // "Version "
constexpr int HighestAddress = 0xFFF;
const QString Indent(10, Blank);
const QString Warning = QStringLiteral("Advertencia");

QStringView withoutLeadingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == Blank)
        text = text.mid(1);
    return text;
}

bool isComment(QStringView text)
{
    return text.startsWith(u';');
}

// The address an address line names, or -1 for any other "#" line (the header among them).
int addressLineTarget(QStringView line)
{
    QStringView rest = line.mid(1);
    while (!rest.isEmpty() && rest.back() == Blank)
        rest.chop(1);
    if (rest.contains(Blank) || rest.size() > 3)
        return -1;
    const int32_t value = conv::lenientToInt(rest, 16);
    return value >= 1 && value <= HighestAddress ? int(value) : -1;
}

} // namespace

QString headerLine(const QString &versionCaption)
{
    return QStringLiteral("#Korvalen ") + versionCaption.mid(VersionWordLength);
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start).toString());
    return lines;
}

QStringList sourceFromRows(const EditorModel::Texts &rows, const QString &versionCaption)
{
    QStringList lines{headerLine(versionCaption)};
    bool gap = false;
    // A comment alone is read back as a comment line, which takes no address: the next program
    // line needs an address line to keep its own.
    bool afterComment = false;
    for (int address = 0; address < rows.size() && address < EditorModel::Rows; ++address) {
        const QStringView text = withoutLeadingBlanks(rows[address]);
        if (text.isEmpty()) {
            gap = true;
            continue;
        }
        const bool comment = isComment(text);
        if (gap || (afterComment && !comment))
            lines.append(QLatin1Char('#') + conv::address3(address));
        lines.append(Indent + text.toString());
        gap = false;
        afterComment = comment;
    }
    return lines;
}

EditorModel::Texts rowsFromSource(const QStringList &lines, int *firstLineOutside)
{
    EditorModel::Texts rows = EditorModel::emptyTexts();
    if (firstLineOutside)
        *firstLineOutside = 0;
    int address = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(u'#')) {
            const int target = addressLineTarget(line);
            if (target >= 0)
                address = target;
            continue;
        }
        const QStringView text = withoutLeadingBlanks(line);
        if (isComment(text))
            continue;
        if (address > HighestAddress) {
            // An empty line there loses nothing; any other has no cell left.
            if (firstLineOutside && !*firstLineOutside && !text.isEmpty())
                *firstLineOutside = int(i) + 1;
            continue;
        }
        // An empty line is stored too, but the next line goes to the same address.
        rows[address] = text.toString();
        if (!text.isEmpty())
            ++address;
    }
    return rows;
}

bool editorToSource(const EditorModel &editor, int textLineCount, const QString &versionCaption,
                    EditorHost &host, QStringList &lines)
{
    if (textLineCount > 2
        && !host.ask(QStringLiteral("Hay un Programa en el Editor 2\nSobrescribir con el del Editor 1?"), Warning,
                     EditorHost::Icon::Question))
        return false;
    lines = sourceFromRows(editor.sources(), versionCaption);
    return true;
}

bool sourceToEditor(const QStringList &lines, EditorModel &editor, EditorHost &host)
{
    int outside = 0;
    const EditorModel::Texts rows = rowsFromSource(lines, &outside);
    // Refused whole, before anything is asked: part of a program would run as if it were all.
    if (outside) {
        host.tell(QStringLiteral("El programa no cabe en la memoria: la línea %1 pasa de la dirección FFF.").arg(outside),
                  Warning);
        return false;
    }
    if (!editor.source(0).isEmpty()
        && !host.ask(QStringLiteral("Hay un Programa en el Editor 1\nSobrescribir con el del Editor 2"), Warning,
                     EditorHost::Icon::Question))
        return false;
    editor.clear();
    editor.setSources(rows);
    return true;
}

std::optional<userfile::Fault> readFile(const QString &path, QStringList &lines)
{
    QByteArray bytes;
    if (const std::optional<userfile::Fault> fault = userfile::readAll(path, bytes, MostFileBytes))
        return fault;
    if (bytes.contains('\0'))
        return userfile::Fault::NotText;
    const QString text = cp1252::decode(bytes);
    QStringList read = splitLines(text);
    // A file that ends with a line end has no empty line after it.
    if (!read.isEmpty() && (text.endsWith(u'\n') || text.endsWith(u'\r')))
        read.removeLast();
    lines = read;
    return std::nullopt;
}

bool writeFile(const QString &path, const QStringList &lines, QString &error)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return safefile::write(path, cp1252::encode(text), &error);
}

} // namespace source
