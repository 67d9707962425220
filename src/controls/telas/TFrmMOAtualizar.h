#pragma once
// The refreshable panel screen: a button strip with "Atualizar", a detail strip and a grid area,
// working on its own copy of the declaration-file list.

#include "TfrmMOFormBase.h"

#include <memory>

class QFrame;
class TMOFlatButton;
class TMOListaArquivoDeclaracao;

class TFrmMOAtualizar : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // With a list, the screen works on a copy of it (the caller keeps its own).
    explicit TFrmMOAtualizar(QWidget* parent = nullptr,
                             const TMOListaArquivoDeclaracao* lista = nullptr);
    ~TFrmMOAtualizar() override;

    TMOListaArquivoDeclaracao* MOListaArquivoDeclaracao() const { return FLista.get(); }

    QFrame* pnlBotoes = nullptr;
    TMOFlatButton* btnAtualizar = nullptr;
    QFrame* pnlDetalhe = nullptr;
    QFrame* pnlGrade = nullptr;

private:
    std::unique_ptr<TMOListaArquivoDeclaracao> FLista;
};
