-- Credit control: the role that decides held sales documents, and where the web shop's
-- certificate authority is read from.

-- Supervisors authorise or reject held invoices, sales orders and quotes (the administrator
-- may as well). The decision procedures check this role on the server.
INSERT IGNORE INTO vel_roles (rolNombre) VALUES ('Supervisor de Ventas');

-- The web shop is reached only over https with its certificate verified: STR_CA_WEB is the
-- path of the PEM file of the authority that signs it (empty: the system's trusted authorities).
INSERT IGNORE INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('STR_CA_WEB', '', 0);
