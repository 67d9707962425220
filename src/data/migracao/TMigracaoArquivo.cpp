// What every store migration shares, through the driver.

#include "TMigracaoArquivo.h"

#include "MigracaoXml.h"

// Ties a store's migration to the driver by holding references to its error text, tallies and
// migrated slots, so whatever a store writes is at once visible to the driver and to the next
// store. The driver must therefore outlive this object. Iniciar resets the shared state at the
// start of a store, and most of the other methods just forward to the driver.
TMigracaoArquivo::TMigracaoArquivo(TBaseDados& base)
    : FBase(base), FErroDescricao(base.FErroDescricao), FContagens(base.FContagens),
      FXmlMigrado(base.FXmlMigrado)
{}

void TMigracaoArquivo::Iniciar(const QString& rotina, int slot, const QString& progresso,
                               const QString& inicio, const QString& detalhe)
{
    FErroDescricao.clear();
    // The slot must be within 0 to 15: at() throws otherwise, and a negative number becomes a huge
    // size_t and is rejected too.
    FXmlMigrado.at(size_t(slot)) = false;
    OnProgresso(progresso, 0, 0);
    Log(rotina, inicio, detalhe);
}

void TMigracaoArquivo::Log(const QString& rotina, const QString& passo, const QString& detalhe)
{
    FBase.Log(rotina, passo, detalhe);
}

QString TMigracaoArquivo::Dados(const QString& nome) const
{
    return FBase.Dados(nome);
}

QString TMigracaoArquivo::DetalheDados(const QString& nome) const
{
    // The namespace has to be written out, because this method's own name hides the free function.
    return migracao::DetalheDados(Exercicio().Pasta(), nome);
}

QSqlDatabase TMigracaoArquivo::Banco()
{
    return FBase.Banco();
}

TMigracaoArquivo::ECopia TMigracaoArquivo::ProvarCopia(const QString& rotina, const QString& nome,
                                                       const QString& pasta,
                                                       const QString& arquivo, int slot,
                                                       QString& hash)
{
    return FBase.ProvarCopia(rotina, nome, pasta, arquivo, slot, hash);
}

void TMigracaoArquivo::ApagarDepois(const QString& caminho, const QString& rotina,
                                    const QString& nome)
{
    FBase.ApagarDepois(caminho, rotina, nome);
}

int TMigracaoArquivo::NovaContagem(const QString& arquivo)
{
    return FBase.NovaContagem(arquivo);
}

void TMigracaoArquivo::OnProgresso(const QString& texto, int posicao, int maximo)
{
    FBase.OnProgresso(texto, posicao, maximo);
}
