// The taxpayer's tab with the analysis screen of the current base year.

#include "TAreaAnaliseAno.h"

#include "IJanelaPrincipal.h"

#include <analysis/telas/IJanelaPrincipalAnalise.h>
#include <analysis/telas/TfrmAnalise.h>
#include <common/ModeloAno.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

// Loads the taxpayer's declaration for the current exercise and shows the analysis screen over it,
// or a centred notice when the file is missing or can't be loaded. The tab owns the declaration
// and lends the screen a plain pointer, so the screen must be gone before the declaration is. The
// years, the declaration, the host and the office's details are all set before the screen is
// shown.
TAreaAnaliseAno::TAreaAnaliseAno(const QString& cpf, IJanelaPrincipal* janela, QWidget* pai)
    : TfrmMOFormBase(pai), FDeclaracao(std::make_unique<TDeclaracao>()), FJanela(janela)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    const QString arquivo = BuscaDiretorioXML(ATUAL_EXERCICIO(), cpf, false);
    // Evaluated left to right, so loading is tried only on a file that exists; a nonzero result
    // counts as a failure.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)
        || FDeclaracao->CarregarXml(arquivo) != 0) {
        auto* aviso = new QLabel(QStringLiteral("Declaração do contribuinte não encontrada no "
                                                "programa do IRPF ")
                                     + ATUAL_EXERCICIO() + QLatin1Char('.'),
                                 this);
        aviso->setObjectName(QStringLiteral("lblSemDeclaracao"));
        aviso->setAlignment(Qt::AlignCenter);
        l->addWidget(aviso);
        return;
    }
    FAnalise = new TfrmAnalise(this);
    FAnalise->setWindowFlags(Qt::Widget);
    FAnalise->FAnoBase = ATUAL_ANOBASE();
    FAnalise->FExercicio = ATUAL_EXERCICIO();
    FAnalise->FAnoAnterior = ANOBASE_ANTERIOR();
    FAnalise->DefinirDeclaracao(FDeclaracao.get());
    FAnalise->DefinirAnfitriao(this);
    // The cast gives null when the window does not also implement the analysis interface.
    FAnalise->DefinirJanela(dynamic_cast<IJanelaPrincipalAnalise*>(janela));
    TParametros parametros;
    // If the settings can't be loaded, the screen still opens, with its company name and logo left
    // as they were.
    if (parametros.Carregar(QString()).Ok()) {
        FAnalise->FNomeEmpresa = parametros.FEscritorio.FNome;
        FAnalise->FCaminhoLogo = parametros.FEscritorio.FArquivoLogo;
    }
    l->addWidget(FAnalise);
    FAnalise->show();
}

TAreaAnaliseAno::~TAreaAnaliseAno()
{
    // The screen goes first: it reads the declaration while closing.
    if (FAnalise) {
        FAnalise->close();
        // Left to Qt, the child would be deleted in the base destructor, after the FDeclaracao
        // member had already been freed.
        delete FAnalise;
        FAnalise = nullptr;
    }
}

void TAreaAnaliseAno::ExecutaFechamentoAbaAnaliseCaixa()
{
    if (FJanela)
        FJanela->FecharAbaAnaliseCaixa();
}
