-- Protocol table of the administration database left under its rebuild name.
-- Every statement stands alone: one that the database refuses (table missing) is
-- skipped and the next one runs.

--! item: RenTabelaProtocolo
ALTER TABLE ProtocoloNovo RENAME TO Protocolo;
