// The exercise year a piece of work runs on.

#include "TExercicio.h"

#include "Tdm.h"

#include <common/ModeloAno.h>
#include <platform/CaminhoArquivo.h>

#include <QFileInfo>

// Keeps one exercise year as a value and derives its years, folders and database connections from
// it on request. The Com... methods copy the value and change one field, so calls can be chained
// and the source stays as it was. The database path is the exception to deriving: it is fixed here
// and then replaced only through ComBanco or DoModelo.
TExercicio::TExercicio(int exercicio, Tdm* dados) : FAno(exercicio), FDados(dados)
{
    FBanco = Tdm::CaminhoBancoAnual(Pasta());
}

TExercicio TExercicio::DoModelo(TLocalizadorIrpf irpf)
{
    TExercicio e(ATUAL_EXERCICIO().toInt());
    e.FPreparacao = ConsultarVersaoPreparacao();
    // Taking the path cn has now lets AbrirBanco see the same file and reuse that connection.
    // Without a data module the constructor's path stays.
    if (Tdm* dados = Tdm::Instancia())
        e.FBanco = dados->CaminhoBanco(EConexao::cn);
    return e.ComLocalizadorIrpf(std::move(irpf));
}

TExercicio TExercicio::ComPreparacao(bool preparacao) const
{
    TExercicio e = *this;
    e.FPreparacao = preparacao;
    return e;
}

TExercicio TExercicio::ComBanco(const QString& caminho) const
{
    TExercicio e = *this;
    e.FBanco = caminho;
    return e;
}

TExercicio TExercicio::ComLocalizadorIrpf(TLocalizadorIrpf irpf) const
{
    TExercicio e = *this;
    // An empty function becomes a null pointer, which is what PastaIrpf tests; copies share the
    // one locator.
    e.FIrpf = irpf ? std::make_shared<const TLocalizadorIrpf>(std::move(irpf)) : nullptr;
    return e;
}

TExercicio TExercicio::ComCompartilhamento(const QString& raiz) const
{
    TExercicio e = *this;
    // A path of blanks only becomes empty and so turns sharing off.
    e.FCompartilhamento = raiz.trimmed();
    return e;
}

QString TExercicio::Exercicio() const
{
    return QString::number(FAno);
}

QString TExercicio::ExercicioAnterior(int anos) const
{
    return QString::number(FAno - anos);
}

QString TExercicio::ProximoExercicio() const
{
    return QString::number(FAno + 1);
}

QString TExercicio::AnoBase() const
{
    return QString::number(FAno - 1);
}

QString TExercicio::AnoBaseAnterior(int anos) const
{
    // For exercise 2025 the base year is 2024, so anos = 1 gives 2023.
    return QString::number(FAno - 1 - anos);
}

QString TExercicio::Pasta() const
{
    return DIR_Exercicio(Exercicio());
}

QString TExercicio::PastaAnterior(int anos) const
{
    return DIR_Exercicio(ExercicioAnterior(anos));
}

QString TExercicio::PastaSincronizador() const
{
    return DIR_SYNC();
}

QString TExercicio::PastaIrpf(std::stop_token parada) const
{
    return FIrpf ? (*FIrpf)(AnoTrabalho(), false, std::move(parada)) : QString();
}

QString TExercicio::PastaIrpfAnterior(std::stop_token parada) const
{
    return FIrpf ? (*FIrpf)(AnoTrabalho(), true, std::move(parada)) : QString();
}

QString TExercicio::PastaCompartilhada() const
{
    return FCompartilhamento.isEmpty() ? QString()
                                       : JuntarCaminho({FCompartilhamento, Exercicio()});
}

Resultado<QString> TExercicio::PastaPDFs(const QString& cpf) const
{
    return DiretorioGravacaoPDFs(cpf, Exercicio());
}

Resultado<QString> TExercicio::PastaXLS(const QString& cpf) const
{
    return DiretorioGravacaoXLS(cpf, Exercicio());
}

Tdm& TExercicio::Dados() const
{
    return FDados ? *FDados : dm();
}

bool TExercicio::TemDados() const
{
    // Asks without calling dm(), so it can be used before Dados().
    return FDados || Tdm::Instancia();
}

QString TExercicio::CaminhoBanco() const
{
    return FBanco;
}

Resultado<QSqlDatabase> TExercicio::AbrirBanco() const
{
    Tdm& dados = Dados();
    const QString atual = dados.CaminhoBanco(EConexao::cn);
    // Different spellings of one file must count as the same, hence the canonical paths. These are
    // empty for a missing file, so two missing files would look equal; the exists test rules that
    // out.
    if (atual == FBanco
        || (!FBanco.isEmpty()
            && QFileInfo(atual).canonicalFilePath() == QFileInfo(FBanco).canonicalFilePath()
            && QFileInfo::exists(FBanco)))
        return dados.Abrir(EConexao::cn);
    return dados.AbrirArquivo(FBanco);
}

Resultado<QSqlDatabase> TExercicio::AbrirRegistro() const
{
    Tdm& dados = Dados();
    if (dados.ConexaoRegistro() == EConexao::fdcFiscorCfg)
        return dados.Abrir(EConexao::fdcFiscorCfg);
    return AbrirBanco();
}
