#pragma once
// The cancellable progress window: two message lines, a step line with a bar, a waiting line with
// dots and the elapsed time, and a Cancel button that only raises a flag.

#include "TfrmMOFormBase.h"

#include <common/IProgresso.h>

#include <QDateTime>

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class TMOFlatButton;

class TFrmMOProgresso : public TfrmMOFormBase, public IProgresso
{
    Q_OBJECT
public:
    explicit TFrmMOProgresso(QWidget* parent = nullptr);

    bool Cancelar() const { return FCancelar; }
    void SetCancelar(bool c) { FCancelar = c; }
    bool ControlaDia() const { return FControlaDia; }
    int ValorMaximo() const { return FValorMaximo; }
    void SetValorMaximo(int valor);
    int ValorPosicao() const { return FValorPosicao; }
    void SetValorPosicao(int valor);
    const QString& Titulo01() const { return FTitulo01; }
    void SetTitulo01(const QString& t);
    const QString& Titulo02() const { return FTitulo02; }
    void SetTitulo02(const QString& t);
    const QString& Mensagem01() const { return FMensagem01; }
    void SetMensagem01(const QString& m);
    const QString& Mensagem02() const { return FMensagem02; }
    void SetMensagem02(const QString& m);
    const QString& TituloProgresso() const { return FTituloProgresso; }
    void SetTituloProgresso(const QString& t) { FTituloProgresso = t; }
    bool CancelarProcesso() const { return FCancelarProcesso; }
    void SetCancelarProcesso(bool c);

    // The clock of the elapsed time (now by default); setting it restarts the count.
    void DefinirRelogio(std::function<QDateTime()> relogio);
    // The elapsed time counts again from now (the work starts after questions asked first).
    void ReiniciarTempo();
    // One tick of the one-second timer: the waiting dots and the elapsed time.
    void tmrProgressoTimer();
    // "Tempo decorrido: [hh:]mm:ss" for a number of seconds (whole days dropped).
    static QString TextoTempoDecorrido(qint64 segundos);

    // Progress reported by the work.
    void DefinirTotal(int total) override;
    void DefinirPasso(int passo) override;
    void DefinirTexto(const QString& texto) override;
    bool Cancelado() const override { return FCancelar; }

    QFrame* pnlDetalhe = nullptr;
    QLabel* lblAguarde = nullptr;
    QLabel* lblMensagem01 = nullptr;
    QLabel* lblMensagem02 = nullptr;
    QLabel* lblMensagem03 = nullptr;
    QProgressBar* prgAguarde = nullptr;
    QLabel* lblTempoDecorrido = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    // Stands for the system's file-copy clip: a bar without end.
    QProgressBar* JvAnimate1 = nullptr;
    QTimer* tmrProgresso = nullptr;

private:
    void AtualizarAnimacao();

    bool FCancelar = false;
    bool FControlaDia = true;
    int FValorMaximo = 0;
    int FValorPosicao = 0;
    QString FTitulo01, FTitulo02, FMensagem01, FMensagem02, FTituloProgresso;
    bool FCancelarProcesso = true;
    QDateTime FInicio;
    std::function<QDateTime()> FRelogio;
};
