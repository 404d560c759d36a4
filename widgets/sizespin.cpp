#include "widgets/sizespin.h"

#include "styles/draft.h"

#include <QLocale>

namespace lanterna {

SizeSpin::SizeSpin(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(MinFontSize, MaxFontSize);
}

QValidator::State SizeSpin::validate(QString& text, int&) const
{
    // Every text of allowed characters is taken as it stands; reading it
    // (valueFromText) decides what it is worth, so nothing typed is refused
    // half-way and an empty field is a value too.
    const QChar separator = locale().decimalPoint().front();
    for (const QChar c : text)
        if ((c < u'0' || c > u'9') && c != '+' && c != '-' && c != separator)
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

int SizeSpin::valueFromText(const QString& text) const
{
    return FontSizeFromText(text.toStdString());
}

} // namespace lanterna
