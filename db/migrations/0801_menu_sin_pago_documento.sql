-- "Nuevo Pago" (a single document's supplier payment) has no save that stores the payment: its
-- window would take a payment and keep nothing. The entry leaves the menu tree (with the roles'
-- grants of it); a single document is paid through "Nuevo Pago de Lote de Facturas".
DELETE FROM vel_menuroles WHERE menMenuId IN (SELECT menMenuId FROM vel_menu WHERE menNombreCodigo = 'mnComprasCargarPago');
DELETE FROM vel_menu WHERE menNombreCodigo = 'mnComprasCargarPago';
