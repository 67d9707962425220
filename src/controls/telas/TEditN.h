#pragma once
// The typed edit box: free text, integer, exact decimal, date or time; filters the keys by kind,
// normalises the text when left, colours itself while focused, can be bound to a variable it
// reads on entry and writes on exit, and shows a clipped text in a hint.

#include <common/Valor.h>

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QTime>

#include <functional>
#include <variant>

class TEditN : public QLineEdit
{
    Q_OBJECT
public:
    enum TEditTypes
    {
        etString,
        etInteger,
        etFloat,
        etDate,
        etTime
    };
    enum TEditAlign
    {
        etAlignRight,
        etAlignLeft,
        etAlignCenter,
        etAlignNone,
        etAlignValue
    };

    explicit TEditN(QWidget* parent = nullptr);
    ~TEditN() override;

    QColor ColorOnFocus{255, 255, 255};
    QColor ColorOnNotFocus{192, 192, 192};
    QColor FontColorOnFocus{255, 0, 0};
    QColor FontColorOnNotFocus{0, 0, 0};
    QColor FontColorOnOverWrite{0, 0, 255};

    TEditTypes EditType() const { return FTipo; }
    void SetEditType(TEditTypes t) { FTipo = t; }
    TEditAlign EditAlign() const { return FAlign; }
    void SetEditAlign(TEditAlign a);
    // The key that moves to the next field (Qt key code; the forms use Enter).
    int EditKeyByTab() const { return FKeyTab; }
    void SetEditKeyByTab(int tecla) { FKeyTab = tecla; }
    int EditLengthAlign() const { return FLongAlign; }
    void SetEditLengthAlign(int n) { FLongAlign = n; }
    int EditPrecision() const { return FPrecisao; }
    void SetEditPrecision(int n) { FPrecisao = n; }
    bool FirstCharUpper() const { return FUpper; }
    void SetFirstCharUpper(bool u) { FUpper = u; }
    QString FirstCharUpList() const { return FUpperList; }
    void SetFirstCharUpList(const QString& l) { FUpperList = l; }
    int WidthOnFocus() const { return FWidthOnFocus; }
    void SetWidthOnFocus(int w) { FWidthOnFocus = w; }
    bool TimeSeconds() const { return FSeconds; }
    void SetTimeSeconds(bool s) { FSeconds = s; }
    bool TextHint() const { return FTextHint; }
    void SetTextHint(bool h) { FTextHint = h; }

    int ValueInteger() const { return FValInteger; }
    // The decimal value, exact; ValueFloat is the same as a double.
    Valor ValorExato() const { return FValorExato; }
    double ValueFloat() const { return FValorExato.EmDouble(); }
    QDate ValueDate() const { return FValDate; }
    QTime ValueTime() const { return FValTime; }
    void SetInteger(int valor);
    void SetFloat(const Valor& valor);

    // Binds the box to a variable of its kind (shown at once) or to none.
    void SetPtrToData(QString* dado)
    {
        FDado = dado;
        Update();
    }
    void SetPtrToData(int* dado)
    {
        FDado = dado;
        Update();
    }
    void SetPtrToData(Valor* dado)
    {
        FDado = dado;
        Update();
    }
    void SetPtrToData(QDate* dado)
    {
        FDado = dado;
        Update();
    }
    void SetPtrToData(QTime* dado)
    {
        FDado = dado;
        Update();
    }
    void Desvincular() { FDado = std::monostate{}; }
    // Shows the bound variable.
    void Update();

    bool Sobrescrevendo() const { return FSobrescrever; }
    QString TextAtEnter() const { return FTextAtEnter; }

    // The clock for dates and times (now by default).
    void DefinirRelogio(std::function<QDateTime()> relogio) { FRelogio = std::move(relogio); }

    // Shows the whole text in the hint window when it is clipped; false when it fits.
    virtual bool HintProc(const QPoint& cursor);

signals:
    void Entrou();
    void Saiu();
    void Alterado();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void AoMudar();
    // Complete the digits into a date or time; false (message shown) when they make none.
    bool CompletarData();
    bool CompletarHora();
    void GravarVariavel();
    void AplicarCores(const QColor& fundo, const QColor& fonte);
    bool FiltrarTecla(QChar& c);
    QDateTime Agora() const;

    TEditTypes FTipo = etString;
    TEditAlign FAlign = etAlignNone;
    int FKeyTab = Qt::Key_Tab;
    int FLongAlign = 0;
    int FValInteger = 0;
    Valor FValorExato;
    int FPrecisao = 0;
    bool FUpper = false;
    QString FUpperList = QStringLiteral(" (");
    int FWidthOnFocus = 0;
    int FLarguraAntes = 0;
    QString FTextAtEnter;
    bool FSeconds = false;
    QDate FValDate;
    QTime FValTime;
    bool FTextHint = true;
    bool FSobrescrever = false;
    bool FMudando = false;
    std::variant<std::monostate, QString*, int*, Valor*, QDate*, QTime*> FDado;
    std::function<QDateTime()> FRelogio;
};
