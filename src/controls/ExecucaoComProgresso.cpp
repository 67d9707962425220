// The stepping loop shared by the work shown in progress windows.

#include "ExecucaoComProgresso.h"

int ExecutarComProgresso(IProgresso& progresso, int total, const std::function<void(int)>& passo)
{
    progresso.DefinirTotal(total);
    progresso.DefinirPasso(0);
    int feitos = 0;
    for (int i = 0; i < total; ++i) {
        if (progresso.Cancelado())
            break;
        if (passo)
            passo(i);
        ++feitos;
        progresso.DefinirPasso(feitos);
    }
    return feitos;
}
