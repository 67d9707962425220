// The help page of the 2019 main window.

#include "TfrmAjuda.h"

#include <controls/telas/NavegadorEmbutido.h>
#include <data/TExercicio.h>

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

// Opens the year's local help file in an embedded browser, positioned on a search. The constructor
// works out the file's path and creates the browser, or puts a centred message in its place when
// none can be created. It loads no page itself: Pesquisar builds the address and sends it to the
// browser, so the page stays blank until that first call.
TfrmAjuda::TfrmAjuda(const TExercicio& exercicio, QWidget* parent)
    : QWidget(parent), FArquivo(ArquivoAjuda(exercicio))
{
    setObjectName(QStringLiteral("frmAjuda"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wbAjuda = CriarNavegadorEmbutido(this);
    if (wbAjuda) {
        // Only the help files of the year's data folder are shown.
        wbAjuda->DefinirPastaArquivos(QDir(exercicio.Pasta()).filePath(QStringLiteral("ajuda")));
        wbAjuda->DefinirNovaJanela(false);
        layout->addWidget(wbAjuda->Visao());
    } else {
        auto* aviso = new QLabel(MensagemNavegadorIndisponivel(), this);
        aviso->setAlignment(Qt::AlignCenter);
        layout->addWidget(aviso);
    }
}

TfrmAjuda::~TfrmAjuda() = default;

QString TfrmAjuda::ArquivoAjuda(const TExercicio& exercicio)
{
    return QDir(exercicio.Pasta()).filePath(QStringLiteral("ajuda/tarvelfiscor.htm"));
}

QUrl TfrmAjuda::EnderecoPesquisa(const QString& arquivoAjuda, const QString& texto)
{
    QUrl endereco = QUrl::fromLocalFile(arquivoAjuda);
    // Percent-encoding the text keeps characters such as "&" or "#" from ending the rhsearch
    // value: "a&b" goes in as "a%26b". StrictMode takes the fragment as already encoded.
    endereco.setFragment(QStringLiteral("t=Tarvel_Fiscor%2Fintroducao.htm&ux=search&rhsearch=")
                             + QString::fromLatin1(QUrl::toPercentEncoding(texto)),
                         QUrl::StrictMode);
    return endereco;
}

void TfrmAjuda::Pesquisar(const QString& texto)
{
    FPesquisa = texto;
    FEndereco = EnderecoPesquisa(FArquivo, texto);
    // Without a browser the search text and its address are still recorded above; only the loading
    // is skipped.
    if (!wbAjuda)
        return;
    wbAjuda->DefinirURL(FEndereco.toString(QUrl::FullyEncoded));
    wbAjuda->OpenURL();
}
