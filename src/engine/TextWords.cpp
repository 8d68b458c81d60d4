#include "engine/TextWords.h"

namespace ostrel {

namespace {

bool isLatin1Upper(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

QString fullMatchingForm(const QString &text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

} // namespace

QString TextWords::matchingForm(const QString &text)
{
    // Most ingredient texts are Latin-1: there lower-casing is one offset per
    // capital and the text is already composed (combining marks start at
    // U+0300). This path runs for every evaluation, so it avoids the general
    // case tables; any other character takes the general path.
    const auto *source = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char16_t c = source[i];
        if (c >= 0x100)
            return fullMatchingForm(text);
        if (isLatin1Upper(c))
            break;
    }
    if (i == size)
        return text;

    QString result(size, Qt::Uninitialized);
    char16_t *target = reinterpret_cast<char16_t *>(result.data());
    std::copy(source, source + i, target);
    for (; i < size; ++i) {
        const char16_t c = source[i];
        if (c >= 0x100)
            return fullMatchingForm(text);
        target[i] = isLatin1Upper(c) ? char16_t(c + 0x20) : c;
    }
    return result;
}

} // namespace ostrel
