-- On a database cluster, the node every workstation writes through: its client address as the
-- group lists it (wsrep_incoming_addresses). One row, named by the first session that finds none
-- or finds the node it names gone from the group or out of step; every session reads it when it
-- opens and between calls, so a node that comes back into the group does not take some of the
-- workstations while the others go on through the node they moved to.
CREATE TABLE vel_clusterescritor (
  cesId        TINYINT NOT NULL PRIMARY KEY,
  cesDireccion VARCHAR(255) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  cesDesde     DATETIME NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
