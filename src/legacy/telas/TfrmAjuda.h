#pragma once
// The help page of the 2019 main window: the local help file of the year's data folder
// (ajuda/tarvelfiscor.htm) in the embedded browser, opened on a search.

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class INavegadorEmbutido;
class TExercicio;

class TfrmAjuda : public QWidget
{
    Q_OBJECT
public:
    // The help of the exercise's data folder.
    explicit TfrmAjuda(const TExercicio& exercicio, QWidget* parent = nullptr);
    ~TfrmAjuda() override;

    // The help page's address for a search: the file with the fragment
    // "#t=Tarvel_Fiscor%2Fintroducao.htm&ux=search&rhsearch=" and the text percent-encoded.
    static QUrl EnderecoPesquisa(const QString& arquivoAjuda, const QString& texto);
    // The help's start page in the exercise's data folder (the search opens it).
    static QString ArquivoAjuda(const TExercicio& exercicio);

    // Goes to the help file on `texto`.
    void Pesquisar(const QString& texto);

    QString FPesquisa;
    QUrl FEndereco;   // the address of the last search

private:
    QString FArquivo;   // the help's start page
    std::unique_ptr<INavegadorEmbutido> wbAjuda;
};
