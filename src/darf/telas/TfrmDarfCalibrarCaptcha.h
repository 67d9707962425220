#pragma once
// "Calibrar o captcha": the last SICALC snapshot at its natural size, where the user marks the
// captcha's rectangle with two clicks; the rectangle becomes the one in use by the open bar-code
// screen at once and is written to the machine settings of the exercise when the screen closes.

#include "../TAreaCaptcha.h"

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <QImage>
#include <QPoint>

class QPlainTextEdit;
class QScrollArea;
class QWidget;

class TfrmDarfCalibrarCaptcha : public TfrmMOForm
{
    Q_OBJECT
public:
    // `emUso`: the rectangle of the open bar-code screen, which outlives this one, kept as the
    // exercise's.
    TfrmDarfCalibrarCaptcha(const TExercicio& exercicio, TAreaCaptcha& emUso,
                            QWidget* pai = nullptr);
    ~TfrmDarfCalibrarCaptcha() override;

    // Writes "<pasta>.BMP" from "<pasta>.JPG" when that exists (a path without extension).
    static void JPGtoBMP(const QString& caminho);

    // The marking: drawing allowed, first and second corner set.
    bool bDesenha = true;
    bool bCanto1 = false;
    bool bCanto2 = false;
    QPoint Canto1, Canto2, Ultima;

    QWidget* imgCaptcha = nullptr;
    QPlainTextEdit* memo = nullptr;
    const QImage& Imagem() const { return FImagem; }

    void imgCaptchaMouseMove(const QPoint& p);
    void imgCaptchaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class TImagemCaptcha;
    TExercicio FExercicio;
    TAreaCaptcha& FEmUso;
    QImage FImagem;
    QScrollArea* FRolagem = nullptr;
    bool FMostrada = false;
};
