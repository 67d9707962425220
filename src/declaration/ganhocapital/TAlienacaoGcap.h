#pragma once
// A sale of real estate or of a movable asset of the capital-gains statement: its received
// instalments are also read under their older name "colCPGC" and always written under the new one.

#include <declaration/TEscritorXml.h>
#include <declaration/TMOBase.h>

template <class T>
class TAlienacaoGcap : public TMOSecao<T>
{
public:
    // The children in the order of Descricao().SubElementos, less the last name, which is only
    // the older name of the child at IndiceApelido().
    void EscreverXml(TEscritorXml& saida, const char* nome) const override
    {
        const auto& nomes = this->Descricao().SubElementos;
        const int apelido = static_cast<int>(nomes.size()) - 1;
        saida.Abrir(nome);
        this->EscreverAtributos(saida);
        saida.FecharAbertura();
        this->EscreverFilhosExtras(saida, -1);
        for (int i = 0; i < apelido; ++i) {
            this->SubElementoLeitura(i)->EscreverXml(saida, nomes[static_cast<std::size_t>(i)]);
            this->EscreverFilhosExtras(saida, i);
            if (i == IndiceApelido())
                this->EscreverFilhosExtras(saida, apelido);
        }
        saida.Fechar(nome);
    }

protected:
    virtual int IndiceApelido() const = 0;
};
