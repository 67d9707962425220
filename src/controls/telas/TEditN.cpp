// Typed edit box: key filter, change conversion, exit normalisation, date and time completion,
// the bound variable and the clipped-text hint.

#include "TEditN.h"

#include "THintController.h"

#include <platform/ServicoDialogos.h>

#include <QKeyEvent>

#include <cmath>
#include <limits>

namespace {

// Drives a line edit that holds text, an integer, a decimal, a date or a time and may be bound to
// a variable of the program. Update brings the variable to the screen when the focus arrives,
// keyPressEvent and FiltrarTecla filter what is typed, and AoMudar converts numbers at each
// change. Dates and times are read only on leaving, when focusOutEvent completes the text and
// GravarVariavel stores the result. The FVal fields carry the converted values between these
// steps, so the conversion must come before the store. The box also answers the shared hint
// controller when its text is too wide to be seen.
const QString DATA_INCORRETA = QStringLiteral("Data incorreta.");
const QString HORA_INCORRETA = QStringLiteral("Hora incorreta.");
const QString FORA_DO_INTERVALO =
    QStringLiteral("Valor fora do intervalo: -2147483647 a 2147483647.");
const QString INVALIDO = QStringLiteral("Valor numérico inválido.");
constexpr int SEM_LIMITE = 32767;   // QLineEdit's maximum length when none is set

QString SoDigitos(const QString& t)
{
    QString r;
    for (const QChar c : t) {
        if (c.isDigit())
            r += c;
    }
    return r;
}

QString Filtrar(const QString& t, const QString& permitidos)
{
    QString r;
    for (const QChar c : t) {
        if (c.isDigit() || permitidos.contains(c))
            r += c;
    }
    return r;
}

// The "-" moved to the front when it is elsewhere (the other characters keep their order).
QString MenosNaFrente(const QString& t)
{
    const qsizetype i = t.indexOf(QLatin1Char('-'));
    // Covers both no minus (-1) and one already in front (0). Otherwise "12-3" becomes "-123".
    if (i <= 0)
        return t;
    QString r = t;
    r.remove(i, 1);
    return QLatin1Char('-') + r;
}

}   // namespace

TEditN::TEditN(QWidget* parent) : QLineEdit(parent)
{
    FRelogio = [] { return QDateTime::currentDateTime(); };
    FValDate = Agora().date();
    FValTime = Agora().time();
    AplicarCores(ColorOnNotFocus, FontColorOnNotFocus);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent asks
    // for the hint only when none is, so the hint would never appear.
    setMouseTracking(true);
    connect(this, &QLineEdit::textChanged, this, &TEditN::AoMudar);
    // The controller keeps a callback that captures `this`; the destructor must remove it, or the
    // controller could call into a destroyed box.
    THintController::Controller().AddControl(
        this, [this](const QPoint& cursor) { return HintProc(cursor); });
}

TEditN::~TEditN()
{
    THintController::Controller().RemoveControl(this);
}

QDateTime TEditN::Agora() const
{
    // Completion of dates and times goes through this clock, so a replaced FRelogio fixes "today"
    // and "now"; an empty one falls back to the system's.
    return FRelogio ? FRelogio() : QDateTime::currentDateTime();
}

void TEditN::AplicarCores(const QColor& fundo, const QColor& fonte)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, fundo);
    p.setColor(QPalette::Text, fonte);
    setPalette(p);
}

void TEditN::SetEditAlign(TEditAlign a)
{
    FAlign = a;
    // etAlignNone and etAlignValue both end up on the left; etAlignValue has its effect on
    // leaving, as zeros in front of the number.
    setAlignment(a == etAlignRight    ? Qt::AlignRight | Qt::AlignVCenter
                 : a == etAlignCenter ? Qt::AlignHCenter | Qt::AlignVCenter
                                      : Qt::AlignLeft | Qt::AlignVCenter);
}

void TEditN::SetInteger(int valor)
{
    // Ignored for the other types, so the call cannot put a number in a text or date box.
    if (FTipo == etInteger)
        setText(QString::number(valor));
}

void TEditN::SetFloat(const Valor& valor)
{
    if (FTipo != etFloat)
        return;
    QString t =
        valor.EmTextoBR(FPrecisao > 0 ? FPrecisao : Valor::CASAS, Arredonda::MeioParaCima, false);
    // Without a fixed precision the number is written with all its places and then trimmed:
    // "12,500" becomes "12,5", and "12,000" loses its zeros and then the bare comma, giving "12".
    // The test for a comma keeps "100" from shrinking to "1".
    if (FPrecisao <= 0 && t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    setText(t);
}

// Copies the bound variable to the screen. Only its address is kept in FDado, so the variable must
// outlive the binding.
void TEditN::Update()
{
    if (auto* s = std::get_if<QString*>(&FDado)) {
        setText(**s);
    } else if (auto* i = std::get_if<int*>(&FDado)) {
        setText(QString::number(**i));
    } else if (auto* v = std::get_if<Valor*>(&FDado)) {
        // SetFloat does nothing unless the type is etFloat, so the type is switched for the call
        // and then put back. AoMudar runs inside that call, through textChanged, and therefore
        // also reads the text as a decimal.
        const TEditTypes antes = FTipo;
        FTipo = etFloat;
        SetFloat(**v);
        FTipo = antes;
    } else if (auto* d = std::get_if<QDate*>(&FDado)) {
        setText((*d)->toString(QStringLiteral("dd/MM/yyyy")));
    } else if (auto* h = std::get_if<QTime*>(&FDado)) {
        setText((*h)->toString(FSeconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm")));
    } else {
        // No variable is bound: the text stays as it is.
        return;
    }
    repaint();
}

// Only a text variable takes what is on the screen; the others take the value last converted by
// AoMudar, CompletarData or CompletarHora, so those must have run first.
void TEditN::GravarVariavel()
{
    if (auto* s = std::get_if<QString*>(&FDado))
        **s = text();
    else if (auto* i = std::get_if<int*>(&FDado))
        **i = FValInteger;
    else if (auto* v = std::get_if<Valor*>(&FDado))
        **v = FValorExato;
    else if (auto* d = std::get_if<QDate*>(&FDado))
        **d = FValDate;
    else if (auto* h = std::get_if<QTime*>(&FDado))
        **h = FValTime;
}

// Decides what a typed character becomes: false when it is rejected.
bool TEditN::FiltrarTecla(QChar& c)
{
    const QString t = text();
    const bool todoSelecionado = hasSelectedText() && selectionStart() == 0;
    const bool controle =
        c == QChar(8) || c == QChar(13) || c == u'#' || c == u'$' || c == u'%' || c == u'\'';
    switch (FTipo) {
    case etString:
        // Capitalises the first character, one that replaces the whole text, and one typed after a
        // character of FUpperList. With a space in that list, typing "ana lima" gives "Ana Lima".
        // The test looks at the last character of the text, not at the one before the cursor.
        if (FUpper
            && (t.isEmpty() || selectedText() == t
                || (!t.isEmpty() && FUpperList.contains(t.back()))))
            c = c.toUpper();
        return true;
    case etInteger:
    case etFloat: {
        if (todoSelecionado)
            return true;   // the change step cleans whatever comes in
        // Eleven characters are exactly the length of "-2147483647". A limit set by the form is
        // respected, since only the unset one is replaced.
        if ((t.contains(u'-') || c == u'-') && maxLength() == SEM_LIMITE && FTipo == etInteger)
            setMaxLength(11);
        if (controle || c.isDigit())
            return true;
        // A single minus is accepted at any position: AoMudar reads it as if it were in front, and
        // focusOutEvent moves it there.
        if (c == u'-')
            return !t.contains(u'-');
        if (FTipo == etFloat && (c == u',' || c == u'.')) {
            // One decimal separator at most; a typed point becomes a comma, so the keypad's point
            // works as the decimal key.
            if (t.contains(u',') || t.contains(u'.'))
                return false;
            c = u',';
            return true;
        }
        return false;
    }
    case etDate:
    // The user types digits without "/" or ":"; CompletarData and CompletarHora put the separators
    // in on leaving.
    case etTime: return controle || c.isDigit();
    }
    return true;
}

void TEditN::keyPressEvent(QKeyEvent* e)
{
    THintController& hint = THintController::Controller();
    if (hint.Captive() == this)
        hint.ResetCaptive();
    // FKeyTab makes another key, such as Enter, move to the next field. Tab itself is left out
    // because Qt already handles it.
    if (e->key() == FKeyTab && FKeyTab != Qt::Key_Tab) {
        focusNextPrevChild(true);
        return;
    }
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        FSobrescrever = !FSobrescrever;
        return;
    }
    // Brings back the text saved when the focus arrived. The key stops here and does not reach the
    // base class.
    if (e->key() == Qt::Key_Escape) {
        setText(FTextAtEnter);
        return;
    }
    AplicarCores(palette().color(QPalette::Base),
                 FSobrescrever ? FontColorOnOverWrite : FontColorOnFocus);
    const QString texto = e->text();
    // Arrows, Backspace and shortcuts skip the character filter. Pasted text skips it too, so for
    // numbers AoMudar is what cleans it.
    if (texto.size() != 1 || !texto.at(0).isPrint()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Selecting the character after the cursor makes the insertion replace it: with "1234" and the
    // cursor after the 1, typing 9 gives "1934".
    if (FSobrescrever && !hasSelectedText() && cursorPosition() < text().size())
        setSelection(cursorPosition(), 1);
    QChar c = texto.at(0);
    if (!FiltrarTecla(c))
        return;
    // The event still carries the original character, so a converted one has to be inserted by
    // hand; passing the event on would type the unconverted key.
    if (c != texto.at(0)) {
        insert(QString(c));
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEditN::AoMudar()
{
    // The setText below fires textChanged again; the flag stops that inner call from converting a
    // second time.
    if (FMudando)
        return;
    // These types need no conversion while typing: a half-typed date would be wrong at nearly each
    // key, so it is judged only on leaving.
    if (FTipo == etString || FTipo == etDate || FTipo == etTime || text().isEmpty()) {
        emit Alterado();
        return;
    }
    const QString permitidos = FTipo == etInteger ? QStringLiteral("+-") : QStringLiteral("+,-.");
    if (Filtrar(text(), permitidos).isEmpty()) {
        emit Alterado();
        return;
    }
    // Zeroed before reading, so a text refused below, or a lone "-", leaves 0 and not the previous
    // number.
    FValInteger = 0;
    FValorExato = Valor();
    const QString limpo = Filtrar(text(), QStringLiteral(",-."));
    if (limpo != text()) {
        FMudando = true;
        // setText sends the cursor to the end, so its position is kept and put back, limited to
        // the cleaned text, which may be shorter.
        const int cursor = cursorPosition();
        setText(limpo);
        setCursorPosition(std::min<int>(cursor, int(limpo.size())));
        FMudando = false;
    }
    // A minus alone is the start of a number, not a mistake: no warning, and Alterado waits for
    // the next change.
    if (limpo == u"-")
        return;
    const QString convertido = MenosNaFrente(limpo);
    if (FTipo == etInteger) {
        bool ok = false;
        const QString digitos = SoDigitos(convertido);
        // The digits and an optional leading minus must make up the whole text. "-15" has 2 + 1 =
        // 3 characters and passes; "1,5" has 2 digits in 3 characters and is refused.
        const bool soNumero =
            !digitos.isEmpty()
            && digitos.size() + (convertido.startsWith(u'-') ? 1 : 0) == convertido.size();
        if (!soNumero) {
            MostrarAviso(INVALIDO);
        } else {
            // toLongLong returns 0 on overflow, which would pass the range test below, so a text
            // of more than 12 digits is turned into a number certain to fail it.
            const qint64 n = digitos.size() > 12 ? std::numeric_limits<qint64>::max()
                                                 : convertido.toLongLong(&ok);
            // The range is symmetric: -2147483648 would fit an int but is refused. The text stays
            // on the screen while both values remain 0.
            if (n < -2147483647LL || n > 2147483647LL) {
                MostrarAviso(FORA_DO_INTERVALO);
            } else {
                FValInteger = int(n);
                FValorExato = Valor::DeInteiro(n);
            }
        }
    } else {
        QString leitura = convertido;
        // "12," is read as "12,0", so no warning appears between the comma and the first decimal.
        if (leitura.endsWith(u',') || leitura.endsWith(u'.'))
            leitura += QLatin1Char('0');   // a separator just typed
        const std::optional<Valor> v = Valor::DeTextoBR(leitura);
        if (!v) {
            MostrarAviso(INVALIDO);
        } else {
            FValorExato = *v;
            // The integer value drops the decimals, without rounding (12,75 gives 12 and -12,75
            // gives -12), and stops at the limits when the decimal is larger than an int can hold.
            FValInteger = int(
                std::clamp<std::int64_t>(v->Unidades() / Valor::ESCALA, -2147483647, 2147483647));
        }
    }
    emit Alterado();
}

void TEditN::focusInEvent(QFocusEvent* e)
{
    setReadOnly(false);
    QLineEdit::focusInEvent(e);
    if (FTipo == etFloat && maxLength() == SEM_LIMITE)
        setMaxLength(16);
    AplicarCores(ColorOnFocus, FontColorOnFocus);
    // Saved before Update runs, so Escape returns to what the box showed on arrival, even if the
    // variable had changed meanwhile.
    FTextAtEnter = text();
    if (FWidthOnFocus > 0) {
        // The width is remembered here so that focusOutEvent can undo the enlargement.
        FLarguraAntes = width();
        resize(FWidthOnFocus, height());
    }
    // Rereads the variable, so a change the program made while the box had no focus is seen before
    // editing.
    Update();
    // Room for "dd/MM/yyyy", "hh:mm:ss" or "hh:mm".
    if (FTipo == etDate)
        setMaxLength(10);
    else if (FTipo == etTime)
        setMaxLength(FSeconds ? 8 : 5);
    emit Entrou();
}

// Normalises the text, then stores it. Each setText on a number runs AoMudar again, so the
// converted values follow the normalised text by the time GravarVariavel reads them. Saiu comes
// last so that its listeners find the variable already written.
void TEditN::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    AplicarCores(ColorOnNotFocus, FontColorOnNotFocus);
    if (FWidthOnFocus > 0 && FLarguraAntes > 0)
        resize(FLarguraAntes, height());
    QString t = text();
    if (FTipo == etString && !t.isEmpty()) {
        if (FUpper)
            t[0] = t[0].toUpper();
        if (FAlign != etAlignNone && FAlign != etAlignValue && FLongAlign > 0
            && t.size() < FLongAlign) {
            if (FAlign == etAlignRight) {
                t = QString(FLongAlign - t.size(), QLatin1Char(' ')) + t;
            } else if (FAlign == etAlignLeft) {
                // Leading spaces go before the filling: with FLongAlign 6, " ab" becomes "ab" and
                // four spaces.
                while (t.startsWith(u' '))
                    t.remove(0, 1);
                t += QString(std::max<qsizetype>(0, FLongAlign - t.size()), QLatin1Char(' '));
            } else {
                // For 3 characters in 10 the half is 3.5 and 4 spaces go in front; for 5 in 10 it
                // is 2.5 and 2 go in front.
                const double metade = (FLongAlign - t.size()) / 2.0;
                const int antes = int(std::nearbyint(metade));   // halves to the even number
                t = QString(antes, QLatin1Char(' ')) + t;
                while (t.size() < FLongAlign + 1)
                    t += QLatin1Char(' ');
            }
        }
        setText(t);
    }
    // Zeros fill the number up to FLongAlign: with 6, "42" becomes "000042". A negative "-42" is
    // briefly "000-42", which the next step turns into "-00042", so this must come before it.
    if (FTipo == etInteger && FAlign == etAlignValue && FLongAlign > 0 && !t.isEmpty()
        && t.size() < FLongAlign)
        setText(QString(FLongAlign - t.size(), QLatin1Char('0')) + t);
    if (FTipo == etInteger || FTipo == etFloat) {
        const QString m = MenosNaFrente(text());
        if (m != text())
            setText(m);
    }
    // Fixes the number of decimals by cutting or filling, never by rounding: with 2 places,
    // "12,345" becomes "12,34", "12,3" becomes "12,30", "12" becomes "12,00" and an empty box
    // "0,00".
    if (FTipo == etFloat && FPrecisao > 0) {
        QString f = text();
        if (f.isEmpty())
            f = QStringLiteral("0");
        const qsizetype virgula = f.indexOf(u',');
        if (virgula >= 0) {
            f = f.left(virgula + 1 + FPrecisao);
            while (f.size() - virgula - 1 < FPrecisao)
                f += QLatin1Char('0');
        } else {
            f += QLatin1Char(',') + QString(FPrecisao, QLatin1Char('0'));
        }
        if (f != text())
            setText(f);
    }
    if (FTipo == etFloat && FAlign == etAlignValue && FLongAlign > 0 && !text().isEmpty()
        && text().size() < FLongAlign)
        setText(QString(FLongAlign - text().size(), QLatin1Char('0')) + text());
    // Only a date or time that cannot be completed prevents the store, so the bound variable keeps
    // its last good value.
    bool gravar = true;
    if (FTipo == etDate)
        gravar = CompletarData();
    else if (FTipo == etTime)
        gravar = CompletarHora();
    if (gravar)
        GravarVariavel();
    else
        Update();   // a bound box shows its variable again
    THintController& hint = THintController::Controller();
    if (hint.Captive() == this)
        hint.ResetCaptive();
    emit Saiu();
}

// Completes a partly typed date from today's. With today 15/03/2024, "7" gives 07/03/2024, "0712"
// gives 07/12/2024, "07125" gives 07/12/2025 and "071299" gives 07/12/2099: the typed digits
// replace the end of the current year. An empty box becomes today.
bool TEditN::CompletarData()
{
    // Slashes already in the text are dropped and rebuilt, so leaving a complete date a second
    // time does not change it.
    const QString d = SoDigitos(text());
    const QDate hoje = Agora().date();
    const QString dia = hoje.toString(QStringLiteral("dd"));
    const QString mes = hoje.toString(QStringLiteral("MM"));
    const QString ano = hoje.toString(QStringLiteral("yyyy"));
    const QChar s = u'/';
    QString r;
    switch (d.size()) {
    case 0: r = dia + s + mes + s + ano; break;
    case 1: r = QLatin1Char('0') + d + s + mes + s + ano; break;
    case 2: r = d + s + mes + s + ano; break;
    case 3: r = d.left(2) + s + QLatin1Char('0') + d.mid(2, 1) + s + ano; break;
    case 4: r = d.left(2) + s + d.mid(2, 2) + s + ano; break;
    case 5: r = d.left(2) + s + d.mid(2, 2) + s + ano.left(3) + d.mid(4, 1); break;
    case 6: r = d.left(2) + s + d.mid(2, 2) + s + ano.left(2) + d.mid(4, 2); break;
    case 7: r = d.left(2) + s + d.mid(2, 2) + s + ano.left(1) + d.mid(4, 3); break;
    case 8:
    case 9:
    case 10: r = d.left(2) + s + d.mid(2, 2) + s + d.mid(4, 4); break;
    default: r = d;
    }
    // The strict reading also refuses days that do not exist, such as 31/02, whatever way the text
    // was completed.
    const QDate lida = QDate::fromString(r, QStringLiteral("dd/MM/yyyy"));
    if (lida.isValid()) {
        setText(r);
        FValDate = lida;
        // The numeric values are days counted from 30/12/1899: 01/01/1900 gives 2.
        FValorExato = Valor::DeInteiro(QDate(1899, 12, 30).daysTo(lida));
        FValInteger = int(QDate(1899, 12, 30).daysTo(lida));
        return true;
    }
    MostrarAviso(DATA_INCORRETA);
    // The caller does not store this date, because false is returned; an unbound box keeps the
    // text as typed.
    FValDate = hoje;
    return false;
}

// Completes a partly typed time with zeros, not with the current time: "9" gives 09:00, "093"
// gives 09:03 and, with FSeconds, "09305" gives 09:30:05. Only an empty box takes the time of the
// clock.
bool TEditN::CompletarHora()
{
    const QString d = SoDigitos(text());
    const QString agora = Agora().time().toString(QStringLiteral("hh:mm:ss"));
    const QChar s = u':';
    QString r;
    const QString zz = QStringLiteral("00");
    switch (d.size()) {
    case 0: r = FSeconds ? agora : agora.left(5); break;
    case 1: r = QLatin1Char('0') + d + s + zz + (FSeconds ? s + zz : QString()); break;
    case 2: r = d + s + zz + (FSeconds ? s + zz : QString()); break;
    case 3:
        r = d.left(2) + s + QLatin1Char('0') + d.mid(2, 1) + (FSeconds ? s + zz : QString());
        break;
    case 4: r = d.left(2) + s + d.mid(2, 2) + (FSeconds ? s + zz : QString()); break;
    case 5:
        r = d.left(2) + s + d.mid(2, 2)
            + (FSeconds ? s + QLatin1Char('0') + d.mid(4, 1) : QString());
        break;
    // With seconds, digits past the sixth are dropped; without them, six or more stay unformatted
    // and fail the reading below.
    case 6:
    case 7:
    case 8: r = FSeconds ? d.left(2) + s + d.mid(2, 2) + s + d.mid(4, 2) : d; break;
    default: r = d;
    }
    const QTime hora =
        QTime::fromString(r, FSeconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
    if (hora.isValid()) {
        setText(r);
        FValTime = hora;
        return true;
    }
    MostrarAviso(HORA_INCORRETA);
    // Unlike a wrong date, a wrong time is replaced on the screen by the current one. In a bound
    // box the caller's Update then shows the variable instead.
    setText(FSeconds ? agora : agora.left(5));
    FValTime = Agora().time();
    return false;
}

void TEditN::mousePressEvent(QMouseEvent* e)
{
    THintController& hint = THintController::Controller();
    if (hint.Captive() == this)
        hint.ResetCaptive();
    QLineEdit::mousePressEvent(e);
}

void TEditN::mouseMoveEvent(QMouseEvent* e)
{
    // The hint is asked for only while the mouse merely passes over: no button, no Shift, and not
    // in the box being edited, where it would cover the text.
    if (FTextHint && e->buttons() == Qt::NoButton && !(e->modifiers() & Qt::ShiftModifier)
        && !hasFocus())
        THintController::Controller().CheckMouseMove(this);
    QLineEdit::mouseMoveEvent(e);
}

void TEditN::leaveEvent(QEvent* e)
{
    THintController& hint = THintController::Controller();
    // The hint is released only when it belongs to this box; another control's hint is left alone.
    if (hint.Captive() == this)
        hint.ResetCaptive();
    QLineEdit::leaveEvent(e);
}

// Called back by the hint controller; false means that the text fits and there is nothing to show.
// The cursor's position does not matter, since the hint is placed over the box itself.
bool TEditN::HintProc(const QPoint&)
{
    // A frame takes 6 pixels of the width: in a framed box 100 pixels wide, a text of 94 still
    // fits and one of 95 brings the hint.
    const int folga = hasFrame() ? 6 : 0;
    const int largura = fontMetrics().horizontalAdvance(text());
    if (largura <= width() - folga)
        return false;
    QPoint origem = mapToGlobal(QPoint(0, 0));
    if (hasFrame())
        origem -= QPoint(1, 1);
    else
        origem -= QPoint(2, 2);
    THintController::Controller().Exibir(QRect(origem, QSize(largura + 5, height())), text());
    return true;
}
