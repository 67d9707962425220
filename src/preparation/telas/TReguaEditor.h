#pragma once
// The letter editor's ruler: 26 pixels high over the text, a centimetre scale from the text's
// left edge, the white band of the line width and the indents of the paragraph at the caret
// (first line, left and right). Dragging a marker sets that indent on every paragraph of the
// selection, as one undoable step.

#include <QWidget>

class QTextEdit;

class TReguaEditor : public QWidget
{
    Q_OBJECT
public:
    enum class Marcador
    {
        Nenhum,
        PrimeiraLinha,   // triangle at the top: where the first line starts
        Esquerda,        // triangle at the bottom, left: where the other lines start
        Direita          // triangle at the bottom, right: where the lines end
    };

    explicit TReguaEditor(QTextEdit* editor, QWidget* parent = nullptr);

    // The marker's x on the ruler, for the paragraph at the caret.
    int Posicao(Marcador marcador) const;
    // Pixels of one centimetre on this screen.
    double PixelsPorCentimetro() const;

    QSize sizeHint() const override;

signals:
    // An indent was changed by dragging.
    void Alterado();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Where x = 0 of the editor's text area lies on the ruler.
    int Origem() const;
    // Left and right edges of the line width on the ruler.
    int InicioTexto() const;
    int FimTexto() const;
    Marcador MarcadorEm(const QPoint& p) const;
    void Aplicar(Marcador marcador, int x);

    QTextEdit* FEditor;
    Marcador FArrastando = Marcador::Nenhum;
    int FXArraste = 0;
};
