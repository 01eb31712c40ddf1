set -x
export TAMBLO_ROOT=/root/Kestrum
scripts/server || exit 1
echo "=== second run"
scripts/server || exit 1
cat /etc/firebird/3.0/databases.conf | grep ESTFB
cat $TAMBLO_ROOT/Estoque/SetupRede.Ini
ls -la /var/lib/firebird/3.0/data/
echo "insert into tipos (id, codigo, nome) values (GEN_ID(OUTROS,1), '5', 'PELO SERVIDOR'); commit;" | isql-fb -q -user SYSDBA -password quillform 127.0.0.1:ESTFBKESTRUM20
echo "select nome from tipos;" | isql-fb -q -user SYSDBA -password quillform 127.0.0.1:ESTFBKESTRUM20
service firebird3.0 stop || /etc/init.d/firebird3.0 stop
pkill -f /usr/sbin/firebird || true
