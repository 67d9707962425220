#pragma once
// The small gauge window of long work: disables the form that opened it from the moment it is
// shown until it is destroyed, so a caller that returns early still gets its form back.

#include <common/IProgresso.h>

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QStatusBar;

class TFrmProgresso : public QDialog, public IProgresso
{
    Q_OBJECT
public:
    // `formPai`: the form that opened the window (disabled while it is shown), or none.
    explicit TFrmProgresso(QWidget* formPai = nullptr);
    ~TFrmProgresso() override;

    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int v) { FMaxValue = v; }
    int MinValue() const { return FMinValue; }
    void SetMinValue(int v) { FMinValue = v; }
    const QString& TextBarra() const { return FTextBarra; }
    void SetTextBarra(const QString& texto);

    // One step: limits applied again, the display text, the position, repainted at once.
    void IncProgress(int posicao, const QString& texto);

    void DefinirTotal(int total) override;
    void DefinirPasso(int passo) override;
    void DefinirTexto(const QString& texto) override;
    bool Cancelado() const override { return false; }

    QLabel* lblDisplay = nullptr;
    QProgressBar* GaugeProcesso = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AplicarLimites();

    int FMaxValue = 100;
    int FMinValue = 0;
    QString FTextBarra;
    QString FTexto;
    QPointer<QWidget> FFormPai;
    bool FDesabilitou = false;
};
