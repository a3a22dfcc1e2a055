# Loopback peers for the tests (Peers.h). Prints the port it listens on, then serves until
# its standard input closes or it is killed.
#   peers.py ftp ROOT USER PASSWORD   an FTP server over ROOT
#   peers.py smtp OUTDIR              an SMTP sink writing each message to OUTDIR/N.eml
import os
import socket
import sys
import threading


def free_port():
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    port = s.getsockname()[1]
    s.close()
    return port


def ftp(root, user, password):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    logging.getLogger('pyftpdlib').setLevel(logging.ERROR)
    auth = DummyAuthorizer()
    auth.add_user(user, password, root, perm='elradfmwMT')
    handler = FTPHandler
    handler.authorizer = auth
    server = FTPServer(('127.0.0.1', 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


def smtp(outdir):
    import asyncio
    from aiosmtpd.controller import Controller

    class Sink:
        async def handle_DATA(self, server, session, envelope):
            n = len([f for f in os.listdir(outdir) if f.endswith('.eml')])
            with open(os.path.join(outdir, '%d.rcpt' % n), 'w') as f:
                f.write(envelope.mail_from + '\n' + '\n'.join(envelope.rcpt_tos))
            with open(os.path.join(outdir, '%d.eml' % n), 'wb') as f:
                f.write(envelope.original_content or envelope.content)
            return '250 OK'

    controller = Controller(Sink(), hostname='127.0.0.1', port=free_port())
    controller.start()
    print(controller.port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == '__main__':
    if sys.argv[1] == 'ftp':
        ftp(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        smtp(sys.argv[2])
