#pragma once
// One colour scheme: a named set of thirty colour texts kept in a small XML file, created with the
// default scheme when missing and written back keeping whatever else the file holds.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace pugi {
class xml_document;
}

#define FISCOR_COR_ESQUEMA(nome)                                                                  \
    const QString& nome() const                                                                   \
    {                                                                                             \
        return F##nome;                                                                           \
    }                                                                                             \
    void Set##nome(const QString& v)                                                              \
    {                                                                                             \
        F##nome = v;                                                                              \
    }

class TEsquemaCores
{
public:
    TEsquemaCores();
    ~TEsquemaCores();
    TEsquemaCores(TEsquemaCores&&) noexcept;
    TEsquemaCores& operator=(TEsquemaCores&&) noexcept;

    // Opens the scheme `nome` kept in `caminho`, creating the file with the default scheme when it
    // does not exist. Fails with "Não foi possível ler os dados do esquema de cores.".
    static Resultado<TEsquemaCores> Abrir(const QString& nome, const QString& caminho);

    // Writes the colours into the file the scheme was opened on (only there), keeping the other
    // attributes, comments and elements of the file.
    ResultadoSimples Salvar();
    // Reads the scheme's own file again.
    ResultadoSimples Atualizar();

    // The file the scheme was opened on.
    const QString& Arquivo() const { return FArquivo; }
    FISCOR_COR_ESQUEMA(TituloEsquema)
    FISCOR_COR_ESQUEMA(CabecCorFonte)
    FISCOR_COR_ESQUEMA(CabecCorFundo)
    FISCOR_COR_ESQUEMA(PesquisaCorFonte)
    FISCOR_COR_ESQUEMA(PesquisaCorFundo)
    FISCOR_COR_ESQUEMA(MenuCabecFonte)
    FISCOR_COR_ESQUEMA(MenuCabecFundo)
    FISCOR_COR_ESQUEMA(MenuItensFonte)
    FISCOR_COR_ESQUEMA(MenuItensFundo)
    FISCOR_COR_ESQUEMA(GridCabecFonte)
    FISCOR_COR_ESQUEMA(GridCabecFundo)
    FISCOR_COR_ESQUEMA(GridDadosFonte)
    FISCOR_COR_ESQUEMA(GridDadosFundo)
    FISCOR_COR_ESQUEMA(NavegFonte)
    FISCOR_COR_ESQUEMA(NavegFundo)
    FISCOR_COR_ESQUEMA(NavegBotaoFonte)
    FISCOR_COR_ESQUEMA(NavegBotaoFundo)
    FISCOR_COR_ESQUEMA(EdicaoFonte)
    FISCOR_COR_ESQUEMA(EdicaoFundo)
    FISCOR_COR_ESQUEMA(EdicaoEditFonte)
    FISCOR_COR_ESQUEMA(EdicaoEditFundo)
    FISCOR_COR_ESQUEMA(GridTitulosFonte)
    FISCOR_COR_ESQUEMA(GridTitulosFundo)
    FISCOR_COR_ESQUEMA(PaineisCabecFonte)
    FISCOR_COR_ESQUEMA(PaineisCabecFundo)
    FISCOR_COR_ESQUEMA(PaineisCorpoFonte)
    FISCOR_COR_ESQUEMA(PaineisCorpoFundo)
    FISCOR_COR_ESQUEMA(HighLightMenuFonte)
    FISCOR_COR_ESQUEMA(HighLightMenuFundo)
    FISCOR_COR_ESQUEMA(HighLightBotaoFonte)
    FISCOR_COR_ESQUEMA(HighLightBotaoFundo)

    // The colour text of a property by its name ("CabecCorFundo"); false for an unknown name.
    bool Cor(const QString& propriedade, QString& texto) const;
    bool DefinirCor(const QString& propriedade, const QString& texto);

    // The 32 attribute names of the file, in their order.
    static QStringList Atributos();
    // The 30 colour properties ("CabecCorFonte" .. "HighLightBotaoFundo"), in the file's order.
    static QStringList PropriedadesCores();

private:
    struct Campo;
    static const Campo* Campos(int& quantos);
    ResultadoSimples Ler(const QString& caminho);
    ResultadoSimples Criar(const QString& caminho);

    QString FArquivo;
    QString FTituloEsquema;
    QString FCabecCorFonte, FCabecCorFundo, FPesquisaCorFonte, FPesquisaCorFundo;
    QString FMenuCabecFonte, FMenuCabecFundo, FMenuItensFonte, FMenuItensFundo;
    QString FGridCabecFonte, FGridCabecFundo, FGridDadosFonte, FGridDadosFundo;
    QString FNavegFonte, FNavegFundo, FNavegBotaoFonte, FNavegBotaoFundo;
    QString FEdicaoFonte, FEdicaoFundo, FEdicaoEditFonte, FEdicaoEditFundo;
    QString FGridTitulosFonte, FGridTitulosFundo, FPaineisCabecFonte, FPaineisCabecFundo;
    QString FPaineisCorpoFonte, FPaineisCorpoFundo, FHighLightMenuFonte, FHighLightMenuFundo;
    QString FHighLightBotaoFonte, FHighLightBotaoFundo;
    std::unique_ptr<pugi::xml_document> FXMLEsquemaCores;
};

#undef FISCOR_COR_ESQUEMA
