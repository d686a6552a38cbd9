<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AppSettings</name>
    <message>
        <source>No credential store answered: the camera password is kept for this session only.</source>
        <translation>没有可用的凭据存储：相机密码仅在本次会话中保留。</translation>
    </message>
</context>
<context>
    <name>DeviceListTab</name>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>在线</translation>
    </message>
</context>
<context>
    <name>DeviceToolsApp</name>
    <message>
        <source>Parameter error</source>
        <translation>参数错误</translation>
    </message>
    <message>
        <source>Command error</source>
        <translation>命令错误</translation>
    </message>
    <message>
        <source>Authentication failure</source>
        <translation>认证失败</translation>
    </message>
    <message>
        <source>URL path error</source>
        <translation>URL 路径错误</translation>
    </message>
    <message>
        <source>No such option</source>
        <translation>不支持该选项</translation>
    </message>
    <message>
        <source>Expired Forensics</source>
        <translation>取证已过期</translation>
    </message>
    <message>
        <source>Setting parameter error</source>
        <translation>设置参数错误</translation>
    </message>
    <message>
        <source>Parameters are null</source>
        <translation>参数为空</translation>
    </message>
    <message>
        <source>No such channel or stream</source>
        <translation>无此通道或码流</translation>
    </message>
    <message>
        <source>Channel Error</source>
        <translation>通道错误</translation>
    </message>
    <message>
        <source>Get parameter error</source>
        <translation>获取参数错误</translation>
    </message>
    <message>
        <source>Insufficient Permissions</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>User rights already exist</source>
        <translation>用户权限已存在</translation>
    </message>
    <message>
        <source>Change of Permissions</source>
        <translation>权限变更</translation>
    </message>
    <message>
        <source>Execution Status</source>
        <translation>执行状态</translation>
    </message>
    <message>
        <source>Idle status</source>
        <translation>空闲状态</translation>
    </message>
    <message>
        <source>File error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Out of capacity</source>
        <translation>容量不足</translation>
    </message>
    <message>
        <source>Unknown error:0x%1</source>
        <translation>未知错误:0x%1</translation>
    </message>
</context>
<context>
    <name>FFmpegWidget</name>
    <message>
        <source>CH</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
</context>
<context>
    <name>FormParamAccount</name>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Username is empty!</source>
        <translation>用户名为空！</translation>
    </message>
    <message>
        <source>Username is repeated, please re-enter!</source>
        <translation>用户名重复，请重新输入！</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>密码存在特殊字符！</translation>
    </message>
    <message>
        <source>OldPassword special characters exist!</source>
        <translation>旧密码存在特殊字符！</translation>
    </message>
    <message>
        <source>OldPassword length less than 5 chartacters!</source>
        <translation>旧密码长度少于5个字符！</translation>
    </message>
    <message>
        <source>Password inconsistency!</source>
        <translation>密码不一致！</translation>
    </message>
    <message>
        <source>User list is full!</source>
        <translation>用户列表已满！</translation>
    </message>
    <message>
        <source>Password length is 9-16 characters and must include letters,numbers and special characters (~! @ # $ % ^ &amp; *)</source>
        <translation>密码长度为9-16个字符，必须包含字母、数字和特殊字符 (~! @ # $ % ^ &amp; *)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Authority Type</source>
        <translation>权限类型</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>账户:</translation>
    </message>
    <message>
        <source>Old Password:</source>
        <translation>旧密码:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Confirm:</source>
        <translation>确认:</translation>
    </message>
    <message>
        <source>Authority:</source>
        <translation>权限:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Insufficient Permissions!</source>
        <translation>权限不足！</translation>
    </message>
</context>
<context>
    <name>FormParamAddDevice</name>
    <message>
        <source>Start IP:</source>
        <translation>起始IP:</translation>
    </message>
    <message>
        <source>check</source>
        <translation>检测</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start IP error!</source>
        <translation>起始IP错误!</translation>
    </message>
    <message>
        <source>Username special characters exist!</source>
        <translation>用户名存在特殊字符!</translation>
    </message>
    <message>
        <source>Passwords special characters exist!</source>
        <translation>密码存在特殊字符!</translation>
    </message>
    <message>
        <source>The IP is online!</source>
        <translation>该IP在线!</translation>
    </message>
    <message>
        <source>The IP is not online!</source>
        <translation>该IP不在线!</translation>
    </message>
    <message>
        <source>The device is unreachable!</source>
        <translation>设备无法连接!</translation>
    </message>
    <message>
        <source>Wrong user name or password!</source>
        <translation>用户名或密码错误!</translation>
    </message>
    <message>
        <source>Login failed! (%1)</source>
        <translation>登录失败! (%1)</translation>
    </message>
</context>
<context>
    <name>FormParamAudio</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation>采样率:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Input Volume:</source>
        <translation>输入音量:</translation>
    </message>
    <message>
        <source>(0-255)</source>
        <translation>(0-255)</translation>
    </message>
    <message>
        <source>Input Type:</source>
        <translation>输入类型:</translation>
    </message>
    <message>
        <source>Encode Type:</source>
        <translation>编码类型:</translation>
    </message>
    <message>
        <source>Enable Automatic Echo Cancellation</source>
        <translation>启用回声消除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Output Volume:</source>
        <translation>输出音量:</translation>
    </message>
    <message>
        <source>Denoise Level:</source>
        <translation>降噪等级:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamAutoMaintain</name>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Evaryday</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>日期:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
</context>
<context>
    <name>FormParamCustomer</name>
    <message>
        <source>Sysinfo</source>
        <translation>Sysinfo</translation>
    </message>
    <message>
        <source>OEM</source>
        <translation>OEM</translation>
    </message>
    <message>
        <source>PtzPreset</source>
        <translation>PtzPreset</translation>
    </message>
</context>
<context>
    <name>FormParamCustomerOem</name>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>Not supported in current version!</source>
        <translation>当前版本不支持！</translation>
    </message>
    <message>
        <source>File list:</source>
        <translation>文件列表:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数:</translation>
    </message>
</context>
<context>
    <name>FormParamCustomerPtzPreset</name>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>Not supported in current version!</source>
        <translation>当前版本不支持！</translation>
    </message>
</context>
<context>
    <name>FormParamCustomerSysinfo</name>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>Not supported in current version!</source>
        <translation>当前版本不支持！</translation>
    </message>
</context>
<context>
    <name>FormParamDate</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Device Time</source>
        <translation>设备时间</translation>
    </message>
    <message>
        <source>Device Time:</source>
        <translation>设备时间:</translation>
    </message>
    <message>
        <source>PC Time:</source>
        <translation>电脑时间:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Manually:</source>
        <translation>手动设置:</translation>
    </message>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>Timezone:</source>
        <translation>时区:</translation>
    </message>
    <message>
        <source>Use DST</source>
        <translation>启用夏令时</translation>
    </message>
    <message>
        <source>Begin:</source>
        <translation>开始:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>结束:</translation>
    </message>
    <message>
        <source>DST Offset:</source>
        <translation>夏令时偏移:</translation>
    </message>
    <message>
        <source>(min)</source>
        <translation>(分钟)</translation>
    </message>
    <message>
        <source>Use NTP</source>
        <translation>启用NTP</translation>
    </message>
    <message>
        <source>NTP URL:</source>
        <translation>NTP地址:</translation>
    </message>
    <message>
        <source>Refresh Timer:</source>
        <translation>刷新周期:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Refrsh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>(GMT+13:00)</source>
        <translation>(GMT+13:00)</translation>
    </message>
    <message>
        <source>(GMT+12:00)</source>
        <translation>(GMT+12:00)</translation>
    </message>
    <message>
        <source>(GMT+11:00)</source>
        <translation>(GMT+11:00)</translation>
    </message>
    <message>
        <source>(GMT+10:00)</source>
        <translation>(GMT+10:00)</translation>
    </message>
    <message>
        <source>(GMT+9:30)</source>
        <translation>(GMT+9:30)</translation>
    </message>
    <message>
        <source>(GMT+9:00)</source>
        <translation>(GMT+9:00)</translation>
    </message>
    <message>
        <source>(GMT+8:00)</source>
        <translation>(GMT+8:00)</translation>
    </message>
    <message>
        <source>(GMT+7:00)</source>
        <translation>(GMT+7:00)</translation>
    </message>
    <message>
        <source>(GMT+6:30)</source>
        <translation>(GMT+6:30)</translation>
    </message>
    <message>
        <source>(GMT+6:00)</source>
        <translation>(GMT+6:00)</translation>
    </message>
    <message>
        <source>(GMT+5:45)</source>
        <translation>(GMT+5:45)</translation>
    </message>
    <message>
        <source>(GMT+5:30)</source>
        <translation>(GMT+5:30)</translation>
    </message>
    <message>
        <source>(GMT+5:00)</source>
        <translation>(GMT+5:00)</translation>
    </message>
    <message>
        <source>(GMT+4:30)</source>
        <translation>(GMT+4:30)</translation>
    </message>
    <message>
        <source>(GMT+4:00)</source>
        <translation>(GMT+4:00)</translation>
    </message>
    <message>
        <source>(GMT+3:30)</source>
        <translation>(GMT+3:30)</translation>
    </message>
    <message>
        <source>(GMT+3:00)</source>
        <translation>(GMT+3:00)</translation>
    </message>
    <message>
        <source>(GMT+2:00)</source>
        <translation>(GMT+2:00)</translation>
    </message>
    <message>
        <source>(GMT+1:00)</source>
        <translation>(GMT+1:00)</translation>
    </message>
    <message>
        <source>(GMT+0:00)</source>
        <translation>(GMT+0:00)</translation>
    </message>
    <message>
        <source>(GMT-01:00)</source>
        <translation>(GMT-01:00)</translation>
    </message>
    <message>
        <source>(GMT-02:00)</source>
        <translation>(GMT-02:00)</translation>
    </message>
    <message>
        <source>(GMT-03:00)</source>
        <translation>(GMT-03:00)</translation>
    </message>
    <message>
        <source>(GMT-03:30)</source>
        <translation>(GMT-03:30)</translation>
    </message>
    <message>
        <source>(GMT-04:00)</source>
        <translation>(GMT-04:00)</translation>
    </message>
    <message>
        <source>(GMT-04:30)</source>
        <translation>(GMT-04:30)</translation>
    </message>
    <message>
        <source>(GMT-05:00)</source>
        <translation>(GMT-05:00)</translation>
    </message>
    <message>
        <source>(GMT-06:00)</source>
        <translation>(GMT-06:00)</translation>
    </message>
    <message>
        <source>(GMT-07:00)</source>
        <translation>(GMT-07:00)</translation>
    </message>
    <message>
        <source>(GMT-08:00)</source>
        <translation>(GMT-08:00)</translation>
    </message>
    <message>
        <source>(GMT-09:00)</source>
        <translation>(GMT-09:00)</translation>
    </message>
    <message>
        <source>(GMT-10:00)</source>
        <translation>(GMT-10:00)</translation>
    </message>
    <message>
        <source>(GMT-11:00)</source>
        <translation>(GMT-11:00)</translation>
    </message>
    <message>
        <source>(GMT-12:00)</source>
        <translation>(GMT-12:00)</translation>
    </message>
    <message>
        <source>January</source>
        <translation>一月</translation>
    </message>
    <message>
        <source>February</source>
        <translation>二月</translation>
    </message>
    <message>
        <source>March</source>
        <translation>三月</translation>
    </message>
    <message>
        <source>April</source>
        <translation>四月</translation>
    </message>
    <message>
        <source>May</source>
        <translation>五月</translation>
    </message>
    <message>
        <source>June</source>
        <translation>六月</translation>
    </message>
    <message>
        <source>July</source>
        <translation>七月</translation>
    </message>
    <message>
        <source>August</source>
        <translation>八月</translation>
    </message>
    <message>
        <source>September</source>
        <translation>九月</translation>
    </message>
    <message>
        <source>October</source>
        <translation>十月</translation>
    </message>
    <message>
        <source>November</source>
        <translation>十一月</translation>
    </message>
    <message>
        <source>December</source>
        <translation>十二月</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一周</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>第二周</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>第三周</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>第四周</translation>
    </message>
    <message>
        <source>Fifth</source>
        <translation>第五周</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Wrong date format!</source>
        <translation>日期格式错误！</translation>
    </message>
    <message>
        <source>Invalid time, within DST gap!</source>
        <translation>无效时间,处于夏令时跳过的时段内！</translation>
    </message>
    <message>
        <source>The start month and the end month of DST must be different!</source>
        <translation>夏令时的开始月份和结束月份必须不同！</translation>
    </message>
    <message>
        <source>NTP IP special characters exist!</source>
        <translation>NTP地址存在特殊字符！</translation>
    </message>
    <message>
        <source>Port is in error!</source>
        <translation>端口错误！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
</context>
<context>
    <name>FormParamDdns</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable DDNS</source>
        <translation>启用DDNS</translation>
    </message>
    <message>
        <source>DDNS Server:</source>
        <translation>DDNS服务器:</translation>
    </message>
    <message>
        <source>Server Port:</source>
        <translation>服务器端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Domain Name:</source>
        <translation>域名:</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>账户:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Check Interval:</source>
        <translation>检测间隔:</translation>
    </message>
    <message>
        <source>(min)</source>
        <translation>(分钟)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败!</translation>
    </message>
    <message>
        <source>The server port in error!</source>
        <translation>服务器端口错误!</translation>
    </message>
    <message>
        <source>The check interval in error!</source>
        <translation>检测间隔错误!</translation>
    </message>
    <message>
        <source>Domain name special characters exist!</source>
        <translation>域名存在特殊字符!</translation>
    </message>
    <message>
        <source>Account special characters exist!</source>
        <translation>账户存在特殊字符!</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>密码存在特殊字符!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用!</translation>
    </message>
</context>
<context>
    <name>FormParamDeviceInfo</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID：</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>SN:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Device name is too long!</source>
        <translation>设备名称过长！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamFtp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation>服务器地址:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>路径:</translation>
    </message>
    <message>
        <source>(Support $DATE, $IP and $TITLE wildcards)</source>
        <translation>(支持 $DATE、$IP 和 $TITLE 通配符)</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>账户:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>FTP Test</source>
        <translation>FTP测试</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败!</translation>
    </message>
    <message>
        <source>FTP Testing...</source>
        <translation>FTP测试中...</translation>
    </message>
    <message>
        <source>Ftp test success!</source>
        <translation>FTP测试成功!</translation>
    </message>
    <message>
        <source>Ftp test failure!</source>
        <translation>FTP测试失败!</translation>
    </message>
    <message>
        <source>The server port in error!</source>
        <translation>服务器端口错误!</translation>
    </message>
    <message>
        <source>Server url special characters exist!</source>
        <translation>服务器地址存在特殊字符!</translation>
    </message>
    <message>
        <source>Account special characters exist!</source>
        <translation>账户存在特殊字符!</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>密码存在特殊字符!</translation>
    </message>
</context>
<context>
    <name>FormParamIPConfig</name>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Start IP:</source>
        <translation>起始IP:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>检测</translation>
    </message>
    <message>
        <source>End IP:</source>
        <translation>结束IP:</translation>
    </message>
    <message>
        <source>Subnet:</source>
        <translation>子网掩码:</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>网关:</translation>
    </message>
    <message>
        <source>DNS1:</source>
        <translation>首选DNS:</translation>
    </message>
    <message>
        <source>DNS2:</source>
        <translation>备用DNS:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Start IP error!</source>
        <translation>起始IP错误!</translation>
    </message>
    <message>
        <source>No IP conflicts found!</source>
        <translation>未发现IP冲突!</translation>
    </message>
    <message>
        <source>There is an IP conflict, please modify it again!</source>
        <translation>存在IP冲突，请重新修改!</translation>
    </message>
    <message>
        <source>End IP error!</source>
        <translation>结束IP错误!</translation>
    </message>
    <message>
        <source>Subnet error!</source>
        <translation>子网掩码错误!</translation>
    </message>
    <message>
        <source>Gateway error!</source>
        <translation>网关错误!</translation>
    </message>
    <message>
        <source>DNS1 error!</source>
        <translation>首选DNS错误!</translation>
    </message>
    <message>
        <source>DNS2 error!</source>
        <translation>备用DNS错误!</translation>
    </message>
    <message>
        <source>IP and gateway are not on the same subnet!</source>
        <translation>IP与网关不在同一网段!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Last task not completed!</source>
        <translation>上次任务未完成!</translation>
    </message>
</context>
<context>
    <name>FormParamInformation</name>
    <message>
        <source>CPU(real-time)</source>
        <translation>CPU(实时)</translation>
    </message>
    <message>
        <source>Memory(real-time)</source>
        <translation>内存(实时)</translation>
    </message>
    <message>
        <source>Chip</source>
        <translation>芯片</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>Channel num</source>
        <translation>通道数</translation>
    </message>
    <message>
        <source>Stream num</source>
        <translation>码流数</translation>
    </message>
    <message>
        <source>Alarm in</source>
        <translation>报警输入</translation>
    </message>
    <message>
        <source>Alarm out</source>
        <translation>报警输出</translation>
    </message>
    <message>
        <source>RS232</source>
        <translation>RS232</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>Audio in</source>
        <translation>音频输入</translation>
    </message>
    <message>
        <source>Audio out</source>
        <translation>音频输出</translation>
    </message>
    <message>
        <source>SD card</source>
        <translation>SD卡</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>补光灯</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>人脸</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>HTTP port</source>
        <translation>HTTP端口</translation>
    </message>
    <message>
        <source>Listen port</source>
        <translation>监听端口</translation>
    </message>
    <message>
        <source>Update port</source>
        <translation>升级端口</translation>
    </message>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>镜像</translation>
    </message>
    <message>
        <source>Main Stream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub Stream</source>
        <translation>子码流</translation>
    </message>
    <message>
        <source>Third Stream</source>
        <translation>第三码流</translation>
    </message>
    <message>
        <source>Encode Type</source>
        <translation>编码类型</translation>
    </message>
    <message>
        <source>GOP</source>
        <translation>GOP</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Bitrate Type</source>
        <translation>码率类型</translation>
    </message>
    <message>
        <source>Bitrate Value</source>
        <translation>码率值</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>画质</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>I/O Alarm</source>
        <translation>I/O报警</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>人车检测</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>越线检测</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>周界防范</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>ONVIF Metadata</source>
        <translation>ONVIF元数据</translation>
    </message>
    <message>
        <source>ONVIF Time sync</source>
        <translation>ONVIF时间同步</translation>
    </message>
    <message>
        <source>ONVIF Param sync</source>
        <translation>ONVIF参数同步</translation>
    </message>
    <message>
        <source>ONVIF Authentication</source>
        <translation>ONVIF认证</translation>
    </message>
    <message>
        <source>IP compatible mode</source>
        <translation>IP兼容模式</translation>
    </message>
    <message>
        <source>RTSP Authentication</source>
        <translation>RTSP认证</translation>
    </message>
    <message>
        <source>RTSP Port</source>
        <translation>RTSP端口</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>RTMP</source>
        <translation>RTMP</translation>
    </message>
    <message>
        <source>Mobile view</source>
        <translation>手机预览</translation>
    </message>
    <message>
        <source>Private1</source>
        <translation>私有协议1</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>认证</translation>
    </message>
    <message>
        <source>Meari</source>
        <translation>Meari</translation>
    </message>
    <message>
        <source>SD Total</source>
        <translation>SD总容量</translation>
    </message>
    <message>
        <source>SD Available</source>
        <translation>SD可用</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>FTP Url</source>
        <translation>FTP地址</translation>
    </message>
    <message>
        <source>NAS Url</source>
        <translation>NAS地址</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>NetSdk</source>
        <translation>NetSdk</translation>
    </message>
    <message>
        <source>H5</source>
        <translation>H5</translation>
    </message>
    <message>
        <source>PTZ Type</source>
        <translation>云台类型</translation>
    </message>
    <message>
        <source>Custom Info</source>
        <translation>定制信息</translation>
    </message>
    <message>
        <source>Unknow</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Net Info:</source>
        <translation>网络信息:</translation>
    </message>
    <message>
        <source>Media Info:</source>
        <translation>媒体信息:</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>存储:</translation>
    </message>
    <message>
        <source>Alarm Info:</source>
        <translation>报警信息:</translation>
    </message>
    <message>
        <source>Platform Info:</source>
        <translation>平台信息:</translation>
    </message>
    <message>
        <source>UserLink Info:</source>
        <translation>用户连接信息:</translation>
    </message>
    <message>
        <source>Dome Info:</source>
        <translation>球机信息:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>System Info:</source>
        <translation>系统信息:</translation>
    </message>
    <message>
        <source>Real-time Resource</source>
        <translation>实时资源</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Horizontal &amp; Vertical</source>
        <translation>水平和垂直</translation>
    </message>
    <message>
        <source>Kestrel</source>
        <translation>Kestrel</translation>
    </message>
    <message>
        <source>Osprey</source>
        <translation>Osprey</translation>
    </message>
    <message>
        <source>Heron</source>
        <translation>Heron</translation>
    </message>
    <message>
        <source>Plover</source>
        <translation>Plover</translation>
    </message>
    <message>
        <source>Merlin</source>
        <translation>Merlin</translation>
    </message>
    <message>
        <source>Infrared</source>
        <translation>红外</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白光</translation>
    </message>
    <message>
        <source>Smart Light</source>
        <translation>智能补光</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>Not support</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>雨刷</translation>
    </message>
    <message>
        <source>Non-Wiper</source>
        <translation>无雨刷</translation>
    </message>
</context>
<context>
    <name>FormParamNas</name>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Total Capacity:</source>
        <translation>总容量:</translation>
    </message>
    <message>
        <source>Available Space:</source>
        <translation>可用空间:</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>服务器:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>路径:</translation>
    </message>
    <message>
        <source>(NFS:cat /etc/exports)</source>
        <translation>(NFS:cat /etc/exports)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Server url special characters exist!</source>
        <translation>服务器地址存在特殊字符！</translation>
    </message>
    <message>
        <source>Path special characters exist!</source>
        <translation>路径存在特殊字符！</translation>
    </message>
</context>
<context>
    <name>FormParamNetwork</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>IPv4 Address</source>
        <translation>IPv4地址</translation>
    </message>
    <message>
        <source>MAC Address:</source>
        <translation>MAC地址：</translation>
    </message>
    <message>
        <source>Enable Delay Fix IP Mode (To keep your system more stable!)</source>
        <translation>启用延时固定IP模式（让系统更稳定！）</translation>
    </message>
    <message>
        <source>DHCP IP Fix Time:</source>
        <translation>DHCP IP固定时间：</translation>
    </message>
    <message>
        <source>(0-48)h</source>
        <translation>(0-48)小时</translation>
    </message>
    <message>
        <source>Hostname:</source>
        <translation>主机名：</translation>
    </message>
    <message>
        <source>DHCP(Obtain IP Address Automatically)</source>
        <translation>DHCP（自动获取IP地址）</translation>
    </message>
    <message>
        <source>Static IP(Configure the IP address manually)</source>
        <translation>静态IP（手动配置IP地址）</translation>
    </message>
    <message>
        <source>IPv4 Address:</source>
        <translation>IPv4地址：</translation>
    </message>
    <message>
        <source>IPv4 Subnet Mask:</source>
        <translation>IPv4子网掩码：</translation>
    </message>
    <message>
        <source>IPv4 Gateway:</source>
        <translation>IPv4网关：</translation>
    </message>
    <message>
        <source>IPv6 Address:</source>
        <translation>IPv6地址：</translation>
    </message>
    <message>
        <source>IPv6 Subnet Mask:</source>
        <translation>IPv6子网前缀长度：</translation>
    </message>
    <message>
        <source>(0-128)</source>
        <translation>(0-128)</translation>
    </message>
    <message>
        <source>IPv6 Gateway:</source>
        <translation>IPv6网关：</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Automatically obtain DNS Server</source>
        <translation>自动获取DNS服务器</translation>
    </message>
    <message>
        <source>Static DNS Server</source>
        <translation>静态DNS服务器</translation>
    </message>
    <message>
        <source>DHCP DNS Server:</source>
        <translation>DHCP DNS服务器：</translation>
    </message>
    <message>
        <source>Preferred DNS Server:</source>
        <translation>首选DNS服务器：</translation>
    </message>
    <message>
        <source>Alternative DNS Server:</source>
        <translation>备用DNS服务器：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Invalid IP</source>
        <translation>IP地址无效</translation>
    </message>
    <message>
        <source>Invalid SubMask</source>
        <translation>子网掩码无效</translation>
    </message>
    <message>
        <source>Invalid Gateway</source>
        <translation>网关无效</translation>
    </message>
    <message>
        <source>IP and gateway not in the same subnet</source>
        <translation>IP地址与网关不在同一网段</translation>
    </message>
    <message>
        <source>IPv6 address error!</source>
        <translation>IPv6地址错误！</translation>
    </message>
    <message>
        <source>IPv6 Gateway error!</source>
        <translation>IPv6网关错误！</translation>
    </message>
    <message>
        <source>IPv6 subnet mask is empty!</source>
        <translation>IPv6子网前缀长度为空！</translation>
    </message>
    <message>
        <source>IPv4 address error!</source>
        <translation>IPv4地址错误！</translation>
    </message>
    <message>
        <source>IPv4 subnet mask error!</source>
        <translation>IPv4子网掩码错误！</translation>
    </message>
    <message>
        <source>IPv4 gatway error!</source>
        <translation>IPv4网关错误！</translation>
    </message>
    <message>
        <source>DNS1 error!</source>
        <translation>DNS1错误！</translation>
    </message>
    <message>
        <source>DNS2 error!</source>
        <translation>DNS2错误！</translation>
    </message>
    <message>
        <source>Mac addr error!</source>
        <translation>MAC地址错误！</translation>
    </message>
    <message>
        <source>The static address is written to the current device only.</source>
        <translation>静态地址只写入当前设备。</translation>
    </message>
</context>
<context>
    <name>FormParamPassword</name>
    <message>
        <source>Password length is 9-16 characters and must include letters,numbers and special characters (~! @ # $ % ^ &amp; *)</source>
        <translation>密码长度为9-16个字符，必须包含字母、数字和特殊字符 (~! @ # $ % ^ &amp; *)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Enter one more time:</source>
        <translation>再次输入:</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Password inconsistency!</source>
        <translation>密码不一致！</translation>
    </message>
    <message>
        <source>Same as old password!</source>
        <translation>与旧密码相同！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamPort</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Http Port:</source>
        <translation>Http端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Listen Port:</source>
        <translation>监听端口:</translation>
    </message>
    <message>
        <source>Update Port:</source>
        <translation>升级端口:</translation>
    </message>
    <message>
        <source>Https Port:</source>
        <translation>Https端口:</translation>
    </message>
    <message>
        <source>Multicast ttl:</source>
        <translation>组播TTL:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>The http port in error!</source>
        <translation>Http端口错误！</translation>
    </message>
    <message>
        <source>The listen port in error!</source>
        <translation>监听端口错误！</translation>
    </message>
    <message>
        <source>The update port in error!</source>
        <translation>升级端口错误！</translation>
    </message>
    <message>
        <source>The https port in error!</source>
        <translation>Https端口错误！</translation>
    </message>
    <message>
        <source>The multicast ttl in error!</source>
        <translation>组播TTL错误！</translation>
    </message>
    <message>
        <source>The port parameters cannot be the same!</source>
        <translation>端口参数不能相同！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
    <message>
        <source>Server is restarting...</source>
        <translation>服务正在重启...</translation>
    </message>
</context>
<context>
    <name>FormParamReboot</name>
    <message>
        <source>reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you want to reboot?</source>
        <translation>是否重启?</translation>
    </message>
    <message>
        <source>Reboot success!</source>
        <translation>重启成功!</translation>
    </message>
    <message>
        <source>Reboot failure!</source>
        <translation>重启失败!</translation>
    </message>
</context>
<context>
    <name>FormParamReset</name>
    <message>
        <source>Reset All</source>
        <translation>全部恢复</translation>
    </message>
    <message>
        <source>Video Encode</source>
        <translation>视频编码</translation>
    </message>
    <message>
        <source>Audio Encode</source>
        <translation>音频编码</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Local Network</source>
        <translation>本地网络</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>云台</translation>
    </message>
    <message>
        <source>Device Reset</source>
        <translation>设备恢复出厂</translation>
    </message>
    <message>
        <source>Module:</source>
        <translation>模块:</translation>
    </message>
    <message>
        <source>Retain IP</source>
        <translation>保留IP</translation>
    </message>
    <message>
        <source>Retain Accout</source>
        <translation>保留账户</translation>
    </message>
    <message>
        <source>Retain Port</source>
        <translation>保留端口</translation>
    </message>
    <message>
        <source>Retain PTZ</source>
        <translation>保留云台</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you want to reset device?</source>
        <translation>是否恢复出厂设置?</translation>
    </message>
    <message>
        <source>Reset success,ready to reboot!</source>
        <translation>恢复成功,准备重启!</translation>
    </message>
    <message>
        <source>Reset success!</source>
        <translation>恢复成功!</translation>
    </message>
    <message>
        <source>Reset failure!</source>
        <translation>恢复失败!</translation>
    </message>
</context>
<context>
    <name>FormParamSd</name>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Total Capacity:</source>
        <translation>总容量:</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Available Space:</source>
        <translation>可用空间:</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Formatting successfully!</source>
        <translation>格式化成功！</translation>
    </message>
    <message>
        <source>Formatting failure!</source>
        <translation>格式化失败！</translation>
    </message>
    <message>
        <source>Formatting...</source>
        <translation>正在格式化...</translation>
    </message>
</context>
<context>
    <name>FormParamSmtp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>SMTP Server Address:</source>
        <translation>SMTP服务器地址:</translation>
    </message>
    <message>
        <source>SMTP Server Port:</source>
        <translation>SMTP服务器端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Sender E-mail Address:</source>
        <translation>发件人邮箱地址:</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>账户:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Recipient E-mail Address:</source>
        <translation>收件人邮箱地址:</translation>
    </message>
    <message>
        <source>(Use &quot;;&quot; To sperate each address)</source>
        <translation>(多个地址用&quot;;&quot;分隔)</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>主题:</translation>
    </message>
    <message>
        <source>Enable SSL</source>
        <translation>启用SSL</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Email Test</source>
        <translation>邮件测试</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败!</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用!</translation>
    </message>
    <message>
        <source>Smtp Testing...</source>
        <translation>SMTP测试中...</translation>
    </message>
    <message>
        <source>Smtp test success!</source>
        <translation>SMTP测试成功!</translation>
    </message>
    <message>
        <source>Smtp test failure!</source>
        <translation>SMTP测试失败!</translation>
    </message>
    <message>
        <source>The server port in error!</source>
        <translation>服务器端口错误!</translation>
    </message>
    <message>
        <source>Server url special characters exist!</source>
        <translation>服务器地址存在特殊字符!</translation>
    </message>
    <message>
        <source>Sender addr special characters exist!</source>
        <translation>发件人地址存在特殊字符!</translation>
    </message>
    <message>
        <source>Account special characters exist!</source>
        <translation>账户存在特殊字符!</translation>
    </message>
    <message>
        <source>Password special characters exist!</source>
        <translation>密码存在特殊字符!</translation>
    </message>
    <message>
        <source>Recipient addr special characters exist!</source>
        <translation>收件人地址存在特殊字符!</translation>
    </message>
    <message>
        <source>title is too long!</source>
        <translation>主题过长!</translation>
    </message>
</context>
<context>
    <name>FormParamUart</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>数据位：</translation>
    </message>
    <message>
        <source>Stop Bit:</source>
        <translation>停止位：</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>校验：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message>
        <source>Constant 1</source>
        <translation>恒为1</translation>
    </message>
    <message>
        <source>Constant 0</source>
        <translation>恒为0</translation>
    </message>
    <message>
        <source>Channel%1</source>
        <translation>通道%1</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>通道 %1</translation>
    </message>
</context>
<context>
    <name>FormParamUpgrade</name>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Upgrade Firmware</source>
        <translation>升级固件</translation>
    </message>
    <message>
        <source>Package Path:</source>
        <translation>升级包路径:</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Update Files (*.dev);;All File (*.*)</source>
        <translation>升级文件 (*.dev);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>文件打开失败!</translation>
    </message>
    <message>
        <source>Failed to parse file!</source>
        <translation>解析文件失败!</translation>
    </message>
    <message>
        <source>Not upgrade package file!</source>
        <translation>不是升级包文件!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please select the upgrade package!</source>
        <translation>请选择升级包!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamVideo</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道:</translation>
    </message>
    <message>
        <source>Rotation and Mirror</source>
        <translation>旋转和镜像</translation>
    </message>
    <message>
        <source>Source Resolution:</source>
        <translation>源分辨率:</translation>
    </message>
    <message>
        <source>Video System:</source>
        <translation>视频制式:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>旋转:</translation>
    </message>
    <message>
        <source>Mirror:</source>
        <translation>镜像:</translation>
    </message>
    <message>
        <source>Crop X Pixels:</source>
        <translation>X 方向裁剪像素:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Crop Y Pixels:</source>
        <translation>Y 方向裁剪像素:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Video Encording</source>
        <translation>视频编码</translation>
    </message>
    <message>
        <source>Stream ID:</source>
        <translation>码流:</translation>
    </message>
    <message>
        <source>Encode Type:</source>
        <translation>编码类型:</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>编码档次:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率:</translation>
    </message>
    <message>
        <source>GOP Length:</source>
        <translation>GOP 长度:</translation>
    </message>
    <message>
        <source>(1-128)frame</source>
        <translation>(1-128)帧</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>帧率:</translation>
    </message>
    <message>
        <source>Bitrate Type:</source>
        <translation>码率类型:</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>码率:</translation>
    </message>
    <message>
        <source>(64-8192)kbps</source>
        <translation>(64-8192)kbps</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>图像质量:</translation>
    </message>
    <message>
        <source>(1-9)Higher is Better</source>
        <translation>(1-9)越高越好</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>0°</source>
        <translation>0°</translation>
    </message>
    <message>
        <source>90°</source>
        <translation>90°</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>270°</source>
        <translation>270°</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Horizontal &amp; Vertical</source>
        <translation>水平和垂直</translation>
    </message>
    <message>
        <source>(%1-%2)frame (The length of GOV determines the number of images(I-VOPs, P-VOPs) in the GOV structure, it affects the fluency of video decoding)</source>
        <translation>(%1-%2)帧（GOV 长度决定 GOV 结构中的图像（I-VOP、P-VOP）数量，影响视频解码的流畅度）</translation>
    </message>
</context>
<context>
    <name>FormPopConfigure</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>FormTabParam</name>
    <message>
        <source>Information</source>
        <translation>设备信息</translation>
    </message>
    <message>
        <source>Time and Network</source>
        <translation>时间与网络</translation>
    </message>
    <message>
        <source>Media Setup</source>
        <translation>媒体设置</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>联动</translation>
    </message>
    <message>
        <source>Schedule Setup</source>
        <translation>布防计划</translation>
    </message>
    <message>
        <source>Alarm Setup</source>
        <translation>报警设置</translation>
    </message>
    <message>
        <source>Services Security</source>
        <translation>服务与安全</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>云台</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Date and Time</source>
        <translation>日期和时间</translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation>DDNS</translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation>SMTP</translation>
    </message>
    <message>
        <source>AlarmCenter</source>
        <translation>报警中心</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>HTTPS</source>
        <translation>HTTPS</translation>
    </message>
    <message>
        <source>IP Address Filtering</source>
        <translation>IP地址过滤</translation>
    </message>
    <message>
        <source>WIFIAP</source>
        <translation>WIFI热点</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>Video Setup</source>
        <translation>视频设置</translation>
    </message>
    <message>
        <source>Image Setup</source>
        <translation>图像设置</translation>
    </message>
    <message>
        <source>Audio Setup</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>Privacy Mask</source>
        <translation>隐私遮挡</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Stitch</source>
        <translation>拼接</translation>
    </message>
    <message>
        <source>Motion Detection</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>Digital I/O Alarm</source>
        <translation>开关量报警</translation>
    </message>
    <message>
        <source>Human Vehicle</source>
        <translation>人车检测</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>越线检测</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>周界防范</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>RTMP</source>
        <translation>RTMP</translation>
    </message>
    <message>
        <source>P2P Mobile View</source>
        <translation>P2P手机查看</translation>
    </message>
    <message>
        <source>HIK</source>
        <translation>HIK</translation>
    </message>
    <message>
        <source>MEARI</source>
        <translation>MEARI</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>云台控制</translation>
    </message>
    <message>
        <source>PTZ Setup</source>
        <translation>云台设置</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>数字变倍</translation>
    </message>
    <message>
        <source>Special Preset</source>
        <translation>特殊预置位</translation>
    </message>
    <message>
        <source>TF Card</source>
        <translation>TF卡</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>NAS</source>
        <translation>NAS</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复出厂</translation>
    </message>
    <message>
        <source>Scheduled Restart</source>
        <translation>定时重启</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>人车检测</translation>
    </message>
    <message>
        <source>Mobile View</source>
        <translation>手机查看</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD卡</translation>
    </message>
</context>
<context>
    <name>FormTabParamExport</name>
    <message>
        <source>Not supported by the camera, left out: %1</source>
        <translation>相机不支持，已略过：%1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Custom parameters</source>
        <translation>自定义参数</translation>
    </message>
    <message>
        <source>DeviceInfo:</source>
        <translation>设备信息:</translation>
    </message>
    <message>
        <source>DeviceInfo</source>
        <translation>设备信息</translation>
    </message>
    <message>
        <source>Basis:</source>
        <translation>基础:</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>DDNS</source>
        <translation>DDNS</translation>
    </message>
    <message>
        <source>SMTP</source>
        <translation>SMTP</translation>
    </message>
    <message>
        <source>Alarm Center</source>
        <translation>报警中心</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>IP Filter</source>
        <translation>IP过滤</translation>
    </message>
    <message>
        <source>WIFI_AP</source>
        <translation>WIFI_AP</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>Media:</source>
        <translation>媒体:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>OSD</source>
        <translation>OSD</translation>
    </message>
    <message>
        <source>ROI</source>
        <translation>ROI</translation>
    </message>
    <message>
        <source>Privacy Mask</source>
        <translation>隐私遮挡</translation>
    </message>
    <message>
        <source>Stitch</source>
        <translation>拼接</translation>
    </message>
    <message>
        <source>Trigger:</source>
        <translation>联动:</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>联动</translation>
    </message>
    <message>
        <source>CustomVoiceFile</source>
        <translation>自定义语音文件</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总计:</translation>
    </message>
    <message>
        <source>AddVoice</source>
        <translation>添加语音</translation>
    </message>
    <message>
        <source>ViewVoice</source>
        <translation>查看语音</translation>
    </message>
    <message>
        <source>(Only support MP3 files, total size not more than 20KB)</source>
        <translation>(仅支持MP3文件,总大小不超过20KB)</translation>
    </message>
    <message>
        <source>Schedule:</source>
        <translation>计划:</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>报警:</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>I/0</source>
        <translation>I/0</translation>
    </message>
    <message>
        <source>DO</source>
        <translation>DO</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>人车检测</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>越线检测</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>周界防范</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>Platform:</source>
        <translation>平台:</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>RTSP</source>
        <translation>RTSP</translation>
    </message>
    <message>
        <source>RTP</source>
        <translation>RTP</translation>
    </message>
    <message>
        <source>RTMP</source>
        <translation>RTMP</translation>
    </message>
    <message>
        <source>HIK</source>
        <translation>HIK</translation>
    </message>
    <message>
        <source>MEARI</source>
        <translation>MEARI</translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation>存储:</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>NAS</source>
        <translation>NAS</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation>账户:</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>admin</source>
        <translation>admin</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>(Password length is 1-16)</source>
        <translation>(密码长度为1-16)</translation>
    </message>
    <message>
        <source>Certification:</source>
        <translation>认证:</translation>
    </message>
    <message>
        <source>KcMark</source>
        <translation>KcMark</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Custom logo</source>
        <translation>自定义Logo</translation>
    </message>
    <message>
        <source>Login page logo</source>
        <translation>登录页Logo</translation>
    </message>
    <message>
        <source>(png, 525x70 64 depth)</source>
        <translation>(png, 525x70 64位深)</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Live page logo</source>
        <translation>预览页Logo</translation>
    </message>
    <message>
        <source>(png, 426x48 64 depth)</source>
        <translation>(png, 426x48 64位深)</translation>
    </message>
    <message>
        <source>Custome ISP 2A</source>
        <translation>自定义ISP 2A</translation>
    </message>
    <message>
        <source>ISP_2A</source>
        <translation>ISP_2A</translation>
    </message>
    <message>
        <source>(Select a folder with only xxx.bin files, total size less than 1024 KB)</source>
        <translation>(选择只包含xxx.bin文件的文件夹,总大小小于1024 KB)</translation>
    </message>
    <message>
        <source>System parameters</source>
        <translation>系统参数</translation>
    </message>
    <message>
        <source>Sensor Type:</source>
        <translation>传感器类型:</translation>
    </message>
    <message>
        <source>Allow custom sensor type</source>
        <translation>允许自定义传感器类型</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>型号:</translation>
    </message>
    <message>
        <source>Light control modes:</source>
        <translation>补光模式:</translation>
    </message>
    <message>
        <source>AudioIn</source>
        <translation>音频输入</translation>
    </message>
    <message>
        <source>AudioOut</source>
        <translation>音频输出</translation>
    </message>
    <message>
        <source>Disable face and pid</source>
        <translation>禁用人脸和周界</translation>
    </message>
    <message>
        <source>Third Stream</source>
        <translation>第三码流</translation>
    </message>
    <message>
        <source>Dome</source>
        <translation>球机</translation>
    </message>
    <message>
        <source>Custom dome config</source>
        <translation>自定义球机配置</translation>
    </message>
    <message>
        <source>AddDomeXml</source>
        <translation>添加球机XML</translation>
    </message>
    <message>
        <source>ViewDomeXml</source>
        <translation>查看球机XML</translation>
    </message>
    <message>
        <source>Others:</source>
        <translation>其他:</translation>
    </message>
    <message>
        <source>1/5 Shutter</source>
        <translation>1/5快门</translation>
    </message>
    <message>
        <source>Audio denoise level</source>
        <translation>音频降噪等级</translation>
    </message>
    <message>
        <source>PAL_NTSC</source>
        <translation>PAL_NTSC</translation>
    </message>
    <message>
        <source>Digital Zoom</source>
        <translation>数字变倍</translation>
    </message>
    <message>
        <source>Sensor Flip</source>
        <translation>传感器翻转</translation>
    </message>
    <message>
        <source>MD NoMutex</source>
        <translation>移动侦测不互斥</translation>
    </message>
    <message>
        <source>H265+</source>
        <translation>H265+</translation>
    </message>
    <message>
        <source>Module:</source>
        <translation>模块:</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>手机</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>SD卡</translation>
    </message>
    <message>
        <source>StitchType:</source>
        <translation>拼接类型:</translation>
    </message>
    <message>
        <source>Default language:</source>
        <translation>默认语言:</translation>
    </message>
    <message>
        <source>List of Support（Neither choose to show support for all）</source>
        <translation>支持列表（都不选表示全部支持）</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>俄语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>波兰语</translation>
    </message>
    <message>
        <source>Chinese_traditional</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>土耳其语</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>意大利语</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation>乌克兰语</translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation>吉尔吉斯语</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>泰语</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>捷克语</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>葡萄牙语</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Vietnam</source>
        <translation>越南语</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>保加利亚语</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>波斯语</translation>
    </message>
    <message>
        <source>Alarm OSD mark(Only enter numbers and letters,maximum length 10)</source>
        <translation>报警OSD标记(只能输入数字和字母,最大长度10)</translation>
    </message>
    <message>
        <source>Motion:</source>
        <translation>移动侦测:</translation>
    </message>
    <message>
        <source>Di:</source>
        <translation>Di:</translation>
    </message>
    <message>
        <source>Human:</source>
        <translation>人形:</translation>
    </message>
    <message>
        <source>Vehicle:</source>
        <translation>车辆:</translation>
    </message>
    <message>
        <source>Pet:</source>
        <translation>宠物:</translation>
    </message>
    <message>
        <source>Face:</source>
        <translation>人脸:</translation>
    </message>
    <message>
        <source>Custom fixed osd</source>
        <translation>自定义固定OSD</translation>
    </message>
    <message>
        <source>Custom text:</source>
        <translation>自定义文本:</translation>
    </message>
    <message>
        <source>Row:</source>
        <translation>行:</translation>
    </message>
    <message>
        <source>(0-100)%</source>
        <translation>(0-100)%</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>列:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>字体大小:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>颜色:</translation>
    </message>
    <message>
        <source>Custom web language</source>
        <translation>自定义网页语言</translation>
    </message>
    <message>
        <source>Note:Please first select the language you want to customize from the drop-down list, and then add the customized language xml file.</source>
        <translation>注意:请先从下拉列表中选择要自定义的语言,然后添加自定义语言xml文件。</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>语言:</translation>
    </message>
    <message>
        <source>AddXml</source>
        <translation>添加XML</translation>
    </message>
    <message>
        <source>ViewXml</source>
        <translation>查看XML</translation>
    </message>
    <message>
        <source>Custom web plugin url</source>
        <translation>自定义网页插件地址</translation>
    </message>
    <message>
        <source>Web plugin url:</source>
        <translation>网页插件地址:</translation>
    </message>
    <message>
        <source>Save config</source>
        <translation>保存配置</translation>
    </message>
    <message>
        <source>Load config</source>
        <translation>加载配置</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>Unknown sensor type, please contact the administrator!(%1)</source>
        <translation>未知的传感器类型,请联系管理员!(%1)</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败!</translation>
    </message>
    <message>
        <source>Disable face and perimeter protection module!</source>
        <translation>禁用人脸和周界防范模块!</translation>
    </message>
    <message>
        <source>Disable face module!</source>
        <translation>禁用人脸模块!</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Infrared brightness</source>
        <translation>红外补光</translation>
    </message>
    <message>
        <source>White brightness</source>
        <translation>白光补光</translation>
    </message>
    <message>
        <source>Smart brightness</source>
        <translation>智能补光</translation>
    </message>
    <message>
        <source>Kestrel</source>
        <translation>Kestrel</translation>
    </message>
    <message>
        <source>Osprey</source>
        <translation>Osprey</translation>
    </message>
    <message>
        <source>Heron</source>
        <translation>Heron</translation>
    </message>
    <message>
        <source>Plover</source>
        <translation>Plover</translation>
    </message>
    <message>
        <source>Merlin</source>
        <translation>Merlin</translation>
    </message>
    <message>
        <source>Egret</source>
        <translation>Egret</translation>
    </message>
    <message>
        <source>Lapwing</source>
        <translation>Lapwing</translation>
    </message>
    <message>
        <source>Harrier</source>
        <translation>Harrier</translation>
    </message>
    <message>
        <source>Falcon</source>
        <translation>Falcon</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>X-large</source>
        <translation>特大</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Not Support</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Exporting configuration</source>
        <translation>导出配置</translation>
    </message>
    <message>
        <source>Logo Files (*.png);;All File (*.*)</source>
        <translation>Logo 文件 (*.png);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>File login logo does not exist!</source>
        <translation>登录页 Logo 文件不存在！</translation>
    </message>
    <message>
        <source>File live logo does not exist!</source>
        <translation>预览页 Logo 文件不存在！</translation>
    </message>
    <message>
        <source>Select 2A Directory</source>
        <translation>选择 2A 目录</translation>
    </message>
    <message>
        <source>Please select a folder with only xxx.bin files, total size less than 1024 KB!</source>
        <translation>请选择只包含 xxx.bin 文件且总大小小于 1024 KB 的文件夹！</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.xml);</source>
        <translation>所有文件 (*.*);;上传文件 (*.xml);</translation>
    </message>
    <message>
        <source>Invalid file. Only &apos;ptz_preset.xml&apos; is supported!</source>
        <translation>无效文件，只支持 &apos;ptz_preset.xml&apos;！</translation>
    </message>
    <message>
        <source>Files larger than 20kb!</source>
        <translation>文件大于 20kb！</translation>
    </message>
    <message>
        <source>Total: %1 kb</source>
        <translation>总计：%1 kb</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.mp3);</source>
        <translation>所有文件 (*.*);;上传文件 (*.mp3);</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.mp3 file!</source>
        <translation>所选文件不是 xxx.mp3 文件！</translation>
    </message>
    <message>
        <source>The total file size of the audio file directory is greater than 20kb!</source>
        <translation>音频文件目录的文件总大小超过 20kb！</translation>
    </message>
    <message>
        <source>Incorrect mp3 file!</source>
        <translation>错误的 mp3 文件！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Is the selection in the drop-down list in the desired language?</source>
        <translation>下拉列表中选择的是否为所需的语言？</translation>
    </message>
    <message>
        <source>All Files (*.*);;Web Language Files (*.xml);</source>
        <translation>所有文件 (*.*);;网页语言文件 (*.xml);</translation>
    </message>
    <message>
        <source>Invalid file. Only XML files are supported!</source>
        <translation>无效文件，只支持 XML 文件！</translation>
    </message>
    <message>
        <source>Files larger than 100kb!</source>
        <translation>文件大于 100kb！</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Failed to create account configuration!</source>
        <translation>创建账户配置失败！</translation>
    </message>
    <message>
        <source>Failed to get configuration!</source>
        <translation>获取配置失败！</translation>
    </message>
    <message>
        <source>Create langeage sysinfo fail!</source>
        <translation>创建语言 sysinfo 失败！</translation>
    </message>
    <message>
        <source>Failed to create preprocessing script!</source>
        <translation>创建预处理脚本失败！</translation>
    </message>
    <message>
        <source>Error default language!</source>
        <translation>默认语言错误！</translation>
    </message>
    <message>
        <source>Error default password!</source>
        <translation>默认密码错误！</translation>
    </message>
    <message>
        <source>The custom sound file could not be found!</source>
        <translation>找不到自定义声音文件！</translation>
    </message>
    <message>
        <source>File ISP_2A does not exist!</source>
        <translation>ISP_2A 文件不存在！</translation>
    </message>
    <message>
        <source>No custom modules!</source>
        <translation>没有自定义模块！</translation>
    </message>
    <message>
        <source>The custom dome xml file could not be found!</source>
        <translation>找不到自定义球机 xml 文件！</translation>
    </message>
    <message>
        <source>Compression custom web language fail!</source>
        <translation>压缩自定义网页语言失败！</translation>
    </message>
    <message>
        <source>Generate Digital Zoom fail!</source>
        <translation>生成数字变倍失败！</translation>
    </message>
    <message>
        <source>Export configuration successfully!</source>
        <translation>导出配置成功！</translation>
    </message>
    <message>
        <source>The isp 2a path is empty!</source>
        <translation>ISP 2A 路径为空！</translation>
    </message>
    <message>
        <source>Failed to export parameters!</source>
        <translation>导出参数失败！</translation>
    </message>
    <message>
        <source>Update Files (*.dev)</source>
        <translation>升级文件 (*.dev)</translation>
    </message>
    <message>
        <source>Velmora Files (*.qvx)</source>
        <translation>Velmora 文件 (*.qvx)</translation>
    </message>
    <message>
        <source>The default language is out of scope, please tick it again!</source>
        <translation>默认语言不在所选范围内，请重新勾选！</translation>
    </message>
    <message>
        <source>The file failed to open!</source>
        <translation>文件打开失败！</translation>
    </message>
    <message>
        <source>Save configuration successfully!</source>
        <translation>保存配置成功！</translation>
    </message>
    <message>
        <source>Failed to parse the file!</source>
        <translation>文件解析失败！</translation>
    </message>
    <message>
        <source>Loading configuration successful!</source>
        <translation>加载配置成功！</translation>
    </message>
</context>
<context>
    <name>FormTabSearch</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数:</translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation>已选:</translation>
    </message>
    <message>
        <source>NetCard</source>
        <translation>网卡</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>硬件解码</translation>
    </message>
    <message>
        <source>Open Audio</source>
        <translation>打开音频</translation>
    </message>
    <message>
        <source>Original Scale</source>
        <translation>原始比例</translation>
    </message>
    <message>
        <source>Stop Search</source>
        <translation>停止搜索</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Batch Reset</source>
        <translation>批量恢复出厂</translation>
    </message>
    <message>
        <source>Batch Reboot</source>
        <translation>批量重启</translation>
    </message>
    <message>
        <source>All Subnet</source>
        <translation>全网段</translation>
    </message>
    <message>
        <source>Upgrade Firmware</source>
        <translation>升级固件</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
    <message>
        <source>Config IP</source>
        <translation>配置IP</translation>
    </message>
    <message>
        <source>Batch Set Passwd</source>
        <translation>批量设置密码</translation>
    </message>
    <message>
        <source>Talk</source>
        <translation>对讲</translation>
    </message>
    <message>
        <source>All NetCards</source>
        <translation>所有网卡</translation>
    </message>
    <message>
        <source>Start Search</source>
        <translation>开始搜索</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>HTTP port</source>
        <translation>HTTP端口</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Software version</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Running time</source>
        <translation>运行时间</translation>
    </message>
    <message>
        <source>Machine type</source>
        <translation>机器类型</translation>
    </message>
    <message>
        <source>PTZ type</source>
        <translation>云台类型</translation>
    </message>
    <message>
        <source>AF version</source>
        <translation>AF版本</translation>
    </message>
    <message>
        <source>Standard zoom module</source>
        <translation>标准变焦模组</translation>
    </message>
    <message>
        <source>Long-range zoom module</source>
        <translation>远距变焦模组</translation>
    </message>
    <message>
        <source>Compact zoom module</source>
        <translation>紧凑变焦模组</translation>
    </message>
    <message>
        <source>Pan-tilt head</source>
        <translation>云台</translation>
    </message>
    <message>
        <source>Pan-tilt zoom head</source>
        <translation>变焦云台</translation>
    </message>
    <message>
        <source>Speed dome module</source>
        <translation>球机模组</translation>
    </message>
    <message>
        <source>Upgrade success</source>
        <translation>升级成功</translation>
    </message>
    <message>
        <source>Send data: %1%2</source>
        <translation>发送数据: %1%2</translation>
    </message>
    <message>
        <source>Program installation: %1%2</source>
        <translation>程序安装: %1%2</translation>
    </message>
    <message>
        <source>Sending failure</source>
        <translation>发送失败</translation>
    </message>
    <message>
        <source>Preparing to send...</source>
        <translation>准备发送...</translation>
    </message>
    <message>
        <source>Upgrade failure %1</source>
        <translation>升级失败 %1</translation>
    </message>
    <message>
        <source>IP being modified...</source>
        <translation>正在修改IP...</translation>
    </message>
    <message>
        <source>Modify IP successfully</source>
        <translation>修改IP成功</translation>
    </message>
    <message>
        <source>Failed to modify IP</source>
        <translation>修改IP失败</translation>
    </message>
    <message>
        <source>Turn on talk</source>
        <translation>开启对讲</translation>
    </message>
    <message>
        <source>Turn off talk</source>
        <translation>关闭对讲</translation>
    </message>
    <message>
        <source>Talk exception</source>
        <translation>对讲异常</translation>
    </message>
    <message>
        <source>Configuration success</source>
        <translation>配置成功</translation>
    </message>
    <message>
        <source>Login failed!</source>
        <translation>登录失败!</translation>
    </message>
    <message>
        <source>Login successful!</source>
        <translation>登录成功!</translation>
    </message>
    <message>
        <source>The password is not secure, please change the password in time!</source>
        <translation>密码不安全，请及时修改密码!</translation>
    </message>
    <message>
        <source>Reset failed!</source>
        <translation>恢复出厂失败!</translation>
    </message>
    <message>
        <source>Reset successful,ready to reboot</source>
        <translation>恢复出厂成功，准备重启</translation>
    </message>
    <message>
        <source>Reboot failed!</source>
        <translation>重启失败!</translation>
    </message>
    <message>
        <source>Rebooting...</source>
        <translation>正在重启...</translation>
    </message>
    <message>
        <source>Open all subnet failed!</source>
        <translation>开启全网段失败!</translation>
    </message>
    <message>
        <source>Open all subnet!</source>
        <translation>已开启全网段!</translation>
    </message>
    <message>
        <source>Close all subnet failed!</source>
        <translation>关闭全网段失败!</translation>
    </message>
    <message>
        <source>Close all subnet!</source>
        <translation>已关闭全网段!</translation>
    </message>
    <message>
        <source>%1Day %2Hour %3Min %4Sec</source>
        <translation>%1天 %2小时 %3分 %4秒</translation>
    </message>
    <message>
        <source>%1Hour %2Min %3Sec</source>
        <translation>%1小时 %2分 %3秒</translation>
    </message>
    <message>
        <source>%1Min %2Sec</source>
        <translation>%1分 %2秒</translation>
    </message>
    <message>
        <source>%1Sec</source>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备!</translation>
    </message>
    <message>
        <source>Do you want to reset?</source>
        <translation>是否恢复出厂设置?</translation>
    </message>
    <message>
        <source>Do you want to reboot?</source>
        <translation>是否重启?</translation>
    </message>
    <message>
        <source>Do you want to open all subnet onvif?</source>
        <translation>是否开启全网段ONVIF?</translation>
    </message>
    <message>
        <source>Do you want to close all subnet onvif?</source>
        <translation>是否关闭全网段ONVIF?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Last task not completed!</source>
        <translation>上次任务未完成!</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Update Files (*.dev);;All File (*.*)</source>
        <translation>升级文件 (*.dev);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Failed to parse file!</source>
        <translation>解析文件失败!</translation>
    </message>
    <message>
        <source>Not upgrade package file!</source>
        <translation>不是升级包文件!</translation>
    </message>
    <message>
        <source>Please select the upgrade package!</source>
        <translation>请选择升级包!</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>文件打开失败!</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>网页</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复出厂</translation>
    </message>
    <message>
        <source>Customization</source>
        <translation>定制</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy OriginMAC</source>
        <translation>复制原始MAC</translation>
    </message>
    <message>
        <source>Copy MAC</source>
        <translation>复制MAC</translation>
    </message>
    <message>
        <source>Copy Serial</source>
        <translation>复制序列号</translation>
    </message>
    <message>
        <source>Copy Version</source>
        <translation>复制版本</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>复制全部</translation>
    </message>
    <message>
        <source>Reboot Successful</source>
        <translation>重启成功</translation>
    </message>
    <message>
        <source>Failure to reboot</source>
        <translation>重启失败</translation>
    </message>
    <message>
        <source>Reset Successful,ready to reboot</source>
        <translation>恢复出厂成功，准备重启</translation>
    </message>
    <message>
        <source>Failure to reset</source>
        <translation>恢复出厂失败</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>HTTP Port:</source>
        <translation>HTTP端口:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>型号:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>软件版本:</translation>
    </message>
    <message>
        <source>Mac:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>SN:</source>
        <translation>序列号:</translation>
    </message>
    <message>
        <source>Device name:</source>
        <translation>设备名称:</translation>
    </message>
    <message>
        <source>Running time:</source>
        <translation>运行时间:</translation>
    </message>
    <message>
        <source>Machine type:</source>
        <translation>机器类型:</translation>
    </message>
    <message>
        <source>PTZ type:</source>
        <translation>云台类型:</translation>
    </message>
    <message>
        <source>AF version:</source>
        <translation>AF版本:</translation>
    </message>
    <message>
        <source>IP Config</source>
        <translation>IP配置</translation>
    </message>
    <message>
        <source>User password settings</source>
        <translation>用户密码设置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Video Window</source>
        <translation>视频窗口</translation>
    </message>
    <message>
        <source>Information</source>
        <comment>device information window</comment>
        <translation>设备信息</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2x2</source>
        <translation>2x2</translation>
    </message>
    <message>
        <source>3x3</source>
        <translation>3x3</translation>
    </message>
    <message>
        <source>4x4</source>
        <translation>4x4</translation>
    </message>
    <message>
        <source>5x5</source>
        <translation>5x5</translation>
    </message>
</context>
<context>
    <name>FormUiSkin</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Skin:</source>
        <translation>皮肤：</translation>
    </message>
    <message>
        <source>Custom Skin</source>
        <translation>自定义皮肤</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>字体颜色</translation>
    </message>
    <message>
        <source>Panel Color</source>
        <translation>面板颜色</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>边框颜色</translation>
    </message>
    <message>
        <source>Normal Color Start</source>
        <translation>普通渐变起始色</translation>
    </message>
    <message>
        <source>Normal Color End</source>
        <translation>普通渐变结束色</translation>
    </message>
    <message>
        <source>Dark Coloar Start</source>
        <translation>加深渐变起始色</translation>
    </message>
    <message>
        <source>Dark Coloar End</source>
        <translation>加深渐变结束色</translation>
    </message>
    <message>
        <source>Hight Color</source>
        <translation>高亮颜色</translation>
    </message>
    <message>
        <source>Note:Closing the window will clear the user-defined color configuration, please export the configuration file in time to save the current configuration.</source>
        <translation>注意：关闭窗口将清除自定义颜色配置，请及时导出配置文件以保存当前配置。</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>All Files (*.*);;Skin Files (*.css);</source>
        <translation>所有文件 (*.*);;皮肤文件 (*.css);</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.css file!</source>
        <translation>所选文件不是 xxx.css 文件！</translation>
    </message>
    <message>
        <source>CSS Files (*.css);;All Files (*)</source>
        <translation>CSS 文件 (*.css);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>Widget</source>
        <translation>Widget</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Configurations</source>
        <translation>参数配置</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>QUIMessageBoxDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>皮肤</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The device is upgrading. The changes will take effect after the next restart!</source>
        <translation>设备正在升级，更改将在下次重启后生效！</translation>
    </message>
</context>
<context>
    <name>FormParamImg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>硬件解码</translation>
    </message>
    <message>
        <source>WDR Mode:</source>
        <translation>宽动态模式:</translation>
    </message>
    <message>
        <source>WDR Level:</source>
        <translation>宽动态等级:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>彩色:</translation>
    </message>
    <message>
        <source>White Balance:</source>
        <translation>白平衡:</translation>
    </message>
    <message>
        <source>RG Gain:</source>
        <translation>RG增益:</translation>
    </message>
    <message>
        <source>GR Gain:</source>
        <translation>GR增益:</translation>
    </message>
    <message>
        <source>GB Gain:</source>
        <translation>GB增益:</translation>
    </message>
    <message>
        <source>BG Gain:</source>
        <translation>BG增益:</translation>
    </message>
    <message>
        <source>(0-100)</source>
        <translation>(0-100)</translation>
    </message>
    <message>
        <source>Day-Night Mode:</source>
        <translation>日夜模式:</translation>
    </message>
    <message>
        <source>Exposure Mode:</source>
        <translation>曝光模式:</translation>
    </message>
    <message>
        <source>Max Shutter:</source>
        <translation>最大快门:</translation>
    </message>
    <message>
        <source>Fixed Shutter:</source>
        <translation>固定快门:</translation>
    </message>
    <message>
        <source>Max Gain:</source>
        <translation>最大增益:</translation>
    </message>
    <message>
        <source>Fixed Gain:</source>
        <translation>固定增益:</translation>
    </message>
    <message>
        <source>MeteringMode:</source>
        <translation>测光模式:</translation>
    </message>
    <message>
        <source>Anti-flicker:</source>
        <translation>防闪烁:</translation>
    </message>
    <message>
        <source>Switch Mode:</source>
        <translation>切换模式:</translation>
    </message>
    <message>
        <source>D2N Threshold:</source>
        <translation>日转夜阈值:</translation>
    </message>
    <message>
        <source>N2D Threshold:</source>
        <translation>夜转日阈值:</translation>
    </message>
    <message>
        <source>Day Profile:</source>
        <translation>白天:</translation>
    </message>
    <message>
        <source>Night Profile:</source>
        <translation>夜晚:</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>灵敏度:</translation>
    </message>
    <message>
        <source>Light Mode:</source>
        <translation>补光模式:</translation>
    </message>
    <message>
        <source>LED Control Mode:</source>
        <translation>补光灯控制模式:</translation>
    </message>
    <message>
        <source>Infrared brightness:</source>
        <translation>红外灯亮度:</translation>
    </message>
    <message>
        <source>White brightness:</source>
        <translation>白光灯亮度:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>饱和度:</translation>
    </message>
    <message>
        <source>Sharpness:</source>
        <translation>锐度:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度:</translation>
    </message>
    <message>
        <source>DeNoise:</source>
        <translation>降噪:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Day profile</source>
        <translation>白天模式</translation>
    </message>
    <message>
        <source>Night profile</source>
        <translation>夜晚模式</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>主动</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>被动</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>定时</translation>
    </message>
    <message>
        <source>Infrared</source>
        <translation>红外</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白光</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>智能</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Auto Day-Night Switch</source>
        <translation>日夜自动切换</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>曝光</translation>
    </message>
    <message>
        <source>AWB</source>
        <translation>白平衡</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Reset success!</source>
        <translation>恢复默认成功！</translation>
    </message>
    <message>
        <source>Reset failure!</source>
        <translation>恢复默认失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Strong light inhibition</source>
        <translation>强光抑制</translation>
    </message>
    <message>
        <source>Customization</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>50HZ</source>
        <translation>50HZ</translation>
    </message>
    <message>
        <source>60HZ</source>
        <translation>60HZ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>DWDR</source>
        <translation>数字宽动态</translation>
    </message>
    <message>
        <source>WDR</source>
        <translation>宽动态</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>彩色</translation>
    </message>
    <message>
        <source>Black White</source>
        <translation>黑白</translation>
    </message>
</context>
<context>
    <name>FormParamHik</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>身份认证</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>端口错误！</translation>
    </message>
</context>
<context>
    <name>FormParamMeari</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>身份认证</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>端口错误！</translation>
    </message>
</context>
<context>
    <name>FormParamRtsp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>身份认证</translation>
    </message>
    <message>
        <source>RTSP Port:</source>
        <translation>RTSP端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>RTSPS Port:</source>
        <translation>RTSPS端口:</translation>
    </message>
    <message>
        <source>Video Control Identifier:</source>
        <translation>视频控制标识符:</translation>
    </message>
    <message>
        <source>(Empty string represents default value)</source>
        <translation>(空字符串表示默认值)</translation>
    </message>
    <message>
        <source>Audio Control Identifier:</source>
        <translation>音频控制标识符:</translation>
    </message>
    <message>
        <source>Talkback Control indentifier:</source>
        <translation>对讲控制标识符:</translation>
    </message>
    <message>
        <source>MTU:</source>
        <translation>MTU:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>RTSP main stream path:</source>
        <translation>RTSP主码流路径:</translation>
    </message>
    <message>
        <source>RTSP sub stream path:</source>
        <translation>RTSP子码流路径:</translation>
    </message>
    <message>
        <source>RTSPS main stream path:</source>
        <translation>RTSPS主码流路径:</translation>
    </message>
    <message>
        <source>RTSPS sub stream path:</source>
        <translation>RTSPS子码流路径:</translation>
    </message>
    <message>
        <source>CGI main stream snapshot path:</source>
        <translation>CGI主码流抓图路径:</translation>
    </message>
    <message>
        <source>CGI sub stream snapshot path:</source>
        <translation>CGI子码流抓图路径:</translation>
    </message>
    <message>
        <source>The mtu in error!</source>
        <translation>MTU错误！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>端口错误！</translation>
    </message>
</context>
<context>
    <name>FormParamMotion</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>持续时间：</translation>
    </message>
    <message>
        <source>(3-600)s</source>
        <translation>(3-600)秒</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>联动动作</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
<context>
    <name>FormParamIO</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm In Port</source>
        <translation>报警输入</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>持续时间：</translation>
    </message>
    <message>
        <source>(3-600)s</source>
        <translation>(3-600)秒</translation>
    </message>
    <message>
        <source>Alarm Out Port</source>
        <translation>报警输出</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>联动动作</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Normally Closed</source>
        <translation>常闭</translation>
    </message>
    <message>
        <source>Normally Open</source>
        <translation>常开</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>通道 %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
<context>
    <name>FormParamSchedule</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Schedule Name</source>
        <translation>计划名称</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Schedule Time</source>
        <translation>布防时间</translation>
    </message>
</context>
<context>
    <name>ClickableLineEdit</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>FormParamWifi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>WIFI</source>
        <translation>WIFI</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Watch AP</source>
        <translation>监视AP</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID：</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Authentication Type:</source>
        <translation>认证类型：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>view</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Encryption Method:</source>
        <translation>加密方式：</translation>
    </message>
    <message>
        <source>IPv4 Address</source>
        <translation>IPv4地址</translation>
    </message>
    <message>
        <source>DHCP(Obtain IP Address Automatically)</source>
        <translation>DHCP（自动获取IP地址）</translation>
    </message>
    <message>
        <source>Static IP(Confiture the IP address manually)</source>
        <translation>静态IP（手动配置IP地址）</translation>
    </message>
    <message>
        <source>IPv4 Address:</source>
        <translation>IPv4地址：</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>子网掩码：</translation>
    </message>
    <message>
        <source>IPv4 Default Gateway:</source>
        <translation>IPv4默认网关：</translation>
    </message>
    <message>
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message>
        <source>Automatically obtain DNS Server</source>
        <translation>自动获取DNS服务器</translation>
    </message>
    <message>
        <source>Static DNS Server</source>
        <translation>静态DNS服务器</translation>
    </message>
    <message>
        <source>Preferred DNS Server:</source>
        <translation>首选DNS服务器：</translation>
    </message>
    <message>
        <source>Alternative DNS Server:</source>
        <translation>备用DNS服务器：</translation>
    </message>
    <message>
        <source>DHCP DNS Server:</source>
        <translation>DHCP DNS服务器：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Invalid IP</source>
        <translation>IP地址无效</translation>
    </message>
    <message>
        <source>Invalid SubMask</source>
        <translation>子网掩码无效</translation>
    </message>
    <message>
        <source>Invalid Gateway</source>
        <translation>网关无效</translation>
    </message>
    <message>
        <source>IP and gateway not in the same subnet</source>
        <translation>IP地址与网关不在同一网段</translation>
    </message>
    <message>
        <source>Password must be 8 to 16 characters long, including numbers, letters, or normal characters!</source>
        <translation>密码长度必须为8到16个字符，可包含数字、字母或普通字符！</translation>
    </message>
    <message>
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message>
        <source>Device is online!</source>
        <translation>设备在线！</translation>
    </message>
    <message>
        <source>The device is not online!</source>
        <translation>设备不在线！</translation>
    </message>
    <message>
        <source>ssid error!</source>
        <translation>SSID错误！</translation>
    </message>
    <message>
        <source>IPv4 address error!</source>
        <translation>IPv4地址错误！</translation>
    </message>
    <message>
        <source>IPv4 subnet mask error!</source>
        <translation>IPv4子网掩码错误！</translation>
    </message>
    <message>
        <source>IPv4 gatway error!</source>
        <translation>IPv4网关错误！</translation>
    </message>
    <message>
        <source>DNS1 error!</source>
        <translation>DNS1错误！</translation>
    </message>
    <message>
        <source>DNS2 error!</source>
        <translation>DNS2错误！</translation>
    </message>
    <message>
        <source>Invalid DNS</source>
        <translation>DNS无效</translation>
    </message>
    <message>
        <source>The static address is written to the current device only.</source>
        <translation>静态地址只写入当前设备。</translation>
    </message>
    <message>
        <source>WIFI Scan</source>
        <translation>WIFI扫描</translation>
    </message>
</context>
<context>
    <name>FormParamWifiScan</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>信道</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Authentication Type</source>
        <translation>认证类型</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>Strength(dBm)</source>
        <translation>信号强度(dBm)</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>正在扫描...</translation>
    </message>
</context>
<context>
    <name>FormParamWifiAp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>信道：</translation>
    </message>
    <message>
        <source>Gateway Address:</source>
        <translation>网关地址：</translation>
    </message>
    <message>
        <source>Connection Count:</source>
        <translation>连接数：</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>ssid error!</source>
        <translation>SSID错误！</translation>
    </message>
    <message>
        <source>Password must be 8 to 16 characters long, including numbers, letters, or normal characters!</source>
        <translation>密码长度必须为8到16个字符，可包含数字、字母或普通字符！</translation>
    </message>
    <message>
        <source>Invalid default gateway!</source>
        <translation>默认网关无效！</translation>
    </message>
    <message>
        <source>WIFI Connections</source>
        <translation>WIFI连接</translation>
    </message>
</context>
<context>
    <name>FormParamWifiApConnect</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>IPv4 Address</source>
        <translation>IPv4地址</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
</context>
<context>
    <name>FormParamDigitalZoom</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Maximum Multiple:</source>
        <translation>最大倍数：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamPtzSetup</name>
    <message>
        <source>No %1 to run at power-on!</source>
        <translation>没有可在上电时执行的%1！</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Idle Action</source>
        <translation>守望</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Action Type:</source>
        <translation>动作类型：</translation>
    </message>
    <message>
        <source>Action ID:</source>
        <translation>动作ID：</translation>
    </message>
    <message>
        <source>Wait Time:</source>
        <translation>等待时间：</translation>
    </message>
    <message>
        <source>(1-3600s)</source>
        <translation>(1-3600秒)</translation>
    </message>
    <message>
        <source>Power on Action</source>
        <translation>开机动作</translation>
    </message>
    <message>
        <source>Auto-Tracking</source>
        <translation>自动跟踪</translation>
    </message>
    <message>
        <source>Enable auto-tracking</source>
        <translation>启用自动跟踪</translation>
    </message>
    <message>
        <source>Target Lose Return Time:</source>
        <translation>目标丢失返回时间：</translation>
    </message>
    <message>
        <source>(10-120)s</source>
        <translation>(10-120)秒</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>巡航</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>轨迹</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预置位</translation>
    </message>
    <message>
        <source>Last Action</source>
        <translation>上次动作</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamSpecialPreset</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable Auto Tracking:</source>
        <translation>开启自动跟踪：</translation>
    </message>
    <message>
        <source>Disable Auto Tracking:</source>
        <translation>关闭自动跟踪：</translation>
    </message>
    <message>
        <source>Enable Auto Patrol:</source>
        <translation>开启自动巡航：</translation>
    </message>
    <message>
        <source>Enable Idle Action:</source>
        <translation>开启守望：</translation>
    </message>
    <message>
        <source>Disable Idle Action:</source>
        <translation>关闭守望：</translation>
    </message>
    <message>
        <source>Idle Action Type:</source>
        <translation>守望动作类型：</translation>
    </message>
    <message>
        <source>Lens Init:</source>
        <translation>镜头初始化：</translation>
    </message>
    <message>
        <source>Reset Factory Default:</source>
        <translation>恢复出厂设置：</translation>
    </message>
    <message>
        <source>Start Wiper:</source>
        <translation>开启雨刷：</translation>
    </message>
    <message>
        <source>set 253 + call 252</source>
        <translation>设置 253 + 调用 252</translation>
    </message>
    <message>
        <source>set 253 + call 252 (if lens still unsharp : set 106 + call 64)</source>
        <translation>设置 253 + 调用 252（若镜头仍不清晰：设置 106 + 调用 64）</translation>
    </message>
    <message>
        <source>call 105 (90s start)</source>
        <translation>调用 105（90秒后启动）</translation>
    </message>
    <message>
        <source>set 105</source>
        <translation>设置 105</translation>
    </message>
    <message>
        <source>call 101 (preset 1), call 102 (360 scan), call 103 (A-B scan), call 104 (patrol 1)</source>
        <translation>调用 101（预置位1），调用 102（360扫描），调用 103（A-B扫描），调用 104（巡航1）</translation>
    </message>
    <message>
        <source>call 115</source>
        <translation>调用 115</translation>
    </message>
    <message>
        <source>call 41</source>
        <translation>调用 41</translation>
    </message>
    <message>
        <source>set 88 + call 97 (Guard position tracking), call 98 (patrol tracking)</source>
        <translation>设置 88 + 调用 97（守望位跟踪），调用 98（巡航跟踪）</translation>
    </message>
    <message>
        <source>call 96</source>
        <translation>调用 96</translation>
    </message>
    <message>
        <source>call 101</source>
        <translation>调用 101</translation>
    </message>
    <message>
        <source>set 125 (300s start)</source>
        <translation>设置 125（300秒后启动）</translation>
    </message>
    <message>
        <source>call 125</source>
        <translation>调用 125</translation>
    </message>
    <message>
        <source>set 106 + call 64</source>
        <translation>设置 106 + 调用 64</translation>
    </message>
    <message>
        <source>call 71 (wipe 3 times)</source>
        <translation>调用 71（刮3次）</translation>
    </message>
    <message>
        <source>set 56 + call 56 or set 92 + call 92 (Guard position tracking), call 57 (patrol tracking)</source>
        <translation>设置 56 + 调用 56 或 设置 92 + 调用 92（守望位跟踪），调用 57（巡航跟踪）</translation>
    </message>
    <message>
        <source>call 58 or call 94</source>
        <translation>调用 58 或 调用 94</translation>
    </message>
    <message>
        <source>set 56 + call 56 (Guard position tracking), call 57 (patrol tracking)</source>
        <translation>设置 56 + 调用 56（守望位跟踪），调用 57（巡航跟踪）</translation>
    </message>
    <message>
        <source>call 58</source>
        <translation>调用 58</translation>
    </message>
    <message>
        <source>call 111</source>
        <translation>调用 111</translation>
    </message>
    <message>
        <source>call 111 + call 222</source>
        <translation>调用 111 + 调用 222</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
</context>
<context>
    <name>FFmpegWidgetContainer</name>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
</context>
<context>
    <name>FormParamVideoView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>CH %1</source>
        <translation>通道 %1</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
    <message>
        <source>SnapShot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Screenshot current video</source>
        <translation>截图当前视频</translation>
    </message>
    <message>
        <source>Screenshot all videos</source>
        <translation>截图所有视频</translation>
    </message>
    <message>
        <source>Open screenshot directory</source>
        <translation>打开截图目录</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Start recording MP4</source>
        <translation>开始录制MP4</translation>
    </message>
    <message>
        <source>Record stop</source>
        <translation>停止录像</translation>
    </message>
    <message>
        <source>Open video directory</source>
        <translation>打开录像目录</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>码流</translation>
    </message>
    <message>
        <source>Main stream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub stream</source>
        <translation>子码流</translation>
    </message>
    <message>
        <source>Third stream</source>
        <translation>第三码流</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Channel_1</source>
        <translation>通道1</translation>
    </message>
    <message>
        <source>Channel_2</source>
        <translation>通道2</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>解码</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
</context>
<context>
    <name>VideoBox</name>
    <message>
        <source>Screen</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Switch to %1 %2</source>
        <translation>切换到%1%2</translation>
    </message>
</context>
<context>
    <name>VideoFFmpeg</name>
    <message>
        <source>CH %1</source>
        <translation>通道 %1</translation>
    </message>
</context>
<context>
    <name>FormParamRtmp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Stream Type:</source>
        <translation>码流类型:</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>服务器:</translation>
    </message>
    <message>
        <source>App Name:</source>
        <translation>应用名称:</translation>
    </message>
    <message>
        <source>Stream ID:</source>
        <translation>流ID:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
    <message>
        <source>This stream cannot be pushed!</source>
        <translation>该码流不能推送！</translation>
    </message>
    <message>
        <source>Server special characters exist!</source>
        <translation>服务器存在特殊字符！</translation>
    </message>
    <message>
        <source>The app name special characters exist!</source>
        <translation>应用名称存在特殊字符！</translation>
    </message>
    <message>
        <source>The stream ID special characters exist!</source>
        <translation>流ID存在特殊字符！</translation>
    </message>
    <message>
        <source>Port in error!</source>
        <translation>端口错误！</translation>
    </message>
    <message>
        <source>The push address is invalid!</source>
        <translation>推流地址无效！</translation>
    </message>
    <message>
        <source>The following steps are an example of forwarding the video stream to your live-streaming service:</source>
        <translation>以下步骤是将视频流转发到您的直播服务的示例:</translation>
    </message>
    <message>
        <source>1. You must be registered with your live-streaming service for live streaming.</source>
        <translation>1. 您必须在您的直播服务上注册直播账号。</translation>
    </message>
    <message>
        <source>2. Live streaming must be activated in your account there.</source>
        <translation>2. 必须在您的账号中开通直播功能。</translation>
    </message>
    <message>
        <source>(Help)</source>
        <translation>(帮助)</translation>
    </message>
    <message>
        <source>3. Open your live dashboard:</source>
        <translation>3. 打开您的直播控制台:</translation>
    </message>
    <message>
        <source>4. Find out your RTMP-URL and the unique streaming ID.</source>
        <translation>4. 找到您的RTMP地址和唯一的串流ID。</translation>
    </message>
    <message>
        <source>will look like:</source>
        <translation>将如下所示:</translation>
    </message>
    <message>
        <source>5. Enable and save</source>
        <translation>5. 启用并保存</translation>
    </message>
    <message>
        <source>Note: Please try to use H264/AAC encoding.</source>
        <translation>注意: 请尽量使用H264/AAC编码。</translation>
    </message>
    <message>
        <source>The default is 1935</source>
        <translation>默认为1935</translation>
    </message>
</context>
<context>
    <name>FormParamRtp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Send Stream:</source>
        <translation>发送码流:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>MTU:</source>
        <translation>MTU:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
    <message>
        <source>IP address error!</source>
        <translation>IP地址错误！</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>端口错误！</translation>
    </message>
    <message>
        <source>The mtu in error!</source>
        <translation>MTU错误！</translation>
    </message>
</context>
<context>
    <name>FormParamSmart</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>画面闪烁：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>联动动作</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>检测区域框</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>画面边框</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>周界防范</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> 将关闭 </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>，是否继续？</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> 正在运行，不允许此操作！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Show detection area border</source>
        <translation>显示检测区域边框</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>越线检测</translation>
    </message>
    <message>
        <source>Enabling Human Vehicle Detection</source>
        <translation>启用人车检测</translation>
    </message>
</context>
<context>
    <name>FormParamLcd</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>画面闪烁：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>联动动作</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>检测区域框</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>画面边框</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>周界防范</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> 将关闭 </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>，是否继续？</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> 正在运行，不允许此操作！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>显示目标框</translation>
    </message>
    <message>
        <source>Show rule line</source>
        <translation>显示规则线</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>持续时间：</translation>
    </message>
    <message>
        <source>(3-255)s</source>
        <translation>(3-255)秒</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>灵敏度：</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>阈值：</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>人车检测</translation>
    </message>
    <message>
        <source>Enabling Cross Line Detection</source>
        <translation>启用越线检测</translation>
    </message>
</context>
<context>
    <name>FormParamSmartArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>区域参数</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>规则：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Human detection</source>
        <translation>人形检测</translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation>车辆检测</translation>
    </message>
    <message>
        <source>Motorcycle detection</source>
        <translation>摩托车检测</translation>
    </message>
    <message>
        <source>Bicycle detection</source>
        <translation>自行车检测</translation>
    </message>
    <message>
        <source>Pet detection</source>
        <translation>宠物检测</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>显示目标框</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>持续时间：</translation>
    </message>
    <message>
        <source>(3-255)s</source>
        <translation>(3-255)秒</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>灵敏度：</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>阈值：</translation>
    </message>
</context>
<context>
    <name>FormParamFaceArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>区域参数</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>规则：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamPidArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>区域参数</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>规则：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Human detection</source>
        <translation>人形检测</translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation>车辆检测</translation>
    </message>
    <message>
        <source>Motorcycle detection</source>
        <translation>摩托车检测</translation>
    </message>
    <message>
        <source>Bicycle detection</source>
        <translation>自行车检测</translation>
    </message>
    <message>
        <source>Pet detection</source>
        <translation>宠物检测</translation>
    </message>
</context>
<context>
    <name>FormParamHttps</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>HTTPS Ceritificate:</source>
        <translation>HTTPS证书:</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>(xxx.crt)</source>
        <translation>(xxx.crt)</translation>
    </message>
    <message>
        <source>HTTPS Private Key:</source>
        <translation>HTTPS私钥:</translation>
    </message>
    <message>
        <source>(xxx.key)</source>
        <translation>(xxx.key)</translation>
    </message>
    <message>
        <source>HTTPS Private KeyPassword:</source>
        <translation>HTTPS私钥密码:</translation>
    </message>
    <message>
        <source>(optional or xxx.pwd)</source>
        <translation>(可选或xxx.pwd)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.crt);</source>
        <translation>所有文件 (*.*);;上传文件 (*.crt);</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.key);</source>
        <translation>所有文件 (*.*);;上传文件 (*.key);</translation>
    </message>
    <message>
        <source>All Files (*.*);;Upload Files (*.pwd);</source>
        <translation>所有文件 (*.*);;上传文件 (*.pwd);</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.crt file!</source>
        <translation>所选文件不是xxx.crt文件！</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.key file!</source>
        <translation>所选文件不是xxx.key文件！</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.pwd file!</source>
        <translation>所选文件不是xxx.pwd文件！</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>文件打开失败！</translation>
    </message>
    <message>
        <source>The file is too large!</source>
        <translation>文件过大！</translation>
    </message>
    <message>
        <source>Add success!</source>
        <translation>添加成功！</translation>
    </message>
    <message>
        <source>Server is restarting...</source>
        <translation>服务正在重启...</translation>
    </message>
</context>
<context>
    <name>FormParamIpFiltering</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable IP Address Filtering</source>
        <translation>启用IP地址过滤</translation>
    </message>
    <message>
        <source>Filter Type:</source>
        <translation>过滤类型:</translation>
    </message>
    <message>
        <source>Enter IP Address:</source>
        <translation>输入IP地址:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Allow List</source>
        <translation>允许名单</translation>
    </message>
    <message>
        <source>Deny List</source>
        <translation>禁止名单</translation>
    </message>
    <message>
        <source>IP address error!</source>
        <translation>IP地址错误！</translation>
    </message>
    <message>
        <source>Address already exists in list!</source>
        <translation>地址已在列表中！</translation>
    </message>
    <message>
        <source>Please enter the allowed IP address!</source>
        <translation>请输入允许的IP地址！</translation>
    </message>
    <message>
        <source>The address list is full!</source>
        <translation>地址列表已满！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>IP address filtering will be turned off! delete or not?</source>
        <translation>IP地址过滤将被关闭！是否删除?</translation>
    </message>
</context>
<context>
    <name>FormParamAlarmCenter</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>(1-65535)</source>
        <translation>(1-65535)</translation>
    </message>
    <message>
        <source>Server Address:</source>
        <translation>服务器地址:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Port in use!</source>
        <translation>端口已被占用！</translation>
    </message>
    <message>
        <source>Server address special characters exist!</source>
        <translation>服务器地址存在特殊字符！</translation>
    </message>
    <message>
        <source>The port in error!</source>
        <translation>端口错误！</translation>
    </message>
</context>
<context>
    <name>FormParamIOTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>星期日：</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>星期一：</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>星期二：</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>星期三：</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>星期四：</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>星期五：</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>星期六：</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>相机的布防时间中有本窗口无法显示的时间段。保存后将以所显示的时间段替换它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>FormParamMotionTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>星期日：</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>星期一：</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>星期二：</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>星期三：</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>星期四：</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>星期五：</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>星期六：</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>相机的布防时间中有本窗口无法显示的时间段。保存后将以所显示的时间段替换它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>FormParamSmartTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>星期日：</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>星期一：</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>星期二：</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>星期三：</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>星期四：</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>星期五：</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>星期六：</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>相机的布防时间中有本窗口无法显示的时间段。保存后将以所显示的时间段替换它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>FormParamFaceTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>星期日：</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>星期一：</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>星期二：</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>星期三：</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>星期四：</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>星期五：</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>星期六：</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>相机的布防时间中有本窗口无法显示的时间段。保存后将以所显示的时间段替换它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>FormParamPidTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>星期日：</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>星期一：</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>星期二：</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>星期三：</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>星期四：</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>星期五：</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>星期六：</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>相机的布防时间中有本窗口无法显示的时间段。保存后将以所显示的时间段替换它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>FormParamLcdTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>星期日：</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>星期一：</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>星期二：</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>星期三：</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>星期四：</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>星期五：</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>星期六：</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>相机的布防时间中有本窗口无法显示的时间段。保存后将以所显示的时间段替换它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>FormParamScheduleTime</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Schedule Time</source>
        <translation>布防时间</translation>
    </message>
    <message>
        <source>Sunday:</source>
        <translation>星期日：</translation>
    </message>
    <message>
        <source>Monday:</source>
        <translation>星期一：</translation>
    </message>
    <message>
        <source>Tuesday:</source>
        <translation>星期二：</translation>
    </message>
    <message>
        <source>Wednesday:</source>
        <translation>星期三：</translation>
    </message>
    <message>
        <source>Thursday:</source>
        <translation>星期四：</translation>
    </message>
    <message>
        <source>Friday:</source>
        <translation>星期五：</translation>
    </message>
    <message>
        <source>Saturday:</source>
        <translation>星期六：</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Full-time</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Action Name</source>
        <translation>联动名称</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera's schedule has time spans that this window cannot show. Saving replaces them with the spans shown. Continue?</source>
        <translation>相机的布防时间中有本窗口无法显示的时间段。保存后将以所显示的时间段替换它们。是否继续？</translation>
    </message>
</context>
<context>
    <name>FormParamOsd</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>硬件解码</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道:</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>字体大小:</translation>
    </message>
    <message>
        <source>Enable Title</source>
        <translation>启用标题</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>标题:</translation>
    </message>
    <message>
        <source>Row:</source>
        <translation>行:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>列:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>颜色:</translation>
    </message>
    <message>
        <source>Enable Time</source>
        <translation>启用时间</translation>
    </message>
    <message>
        <source>Time Format:</source>
        <translation>时间格式:</translation>
    </message>
    <message>
        <source>12/24 Hour:</source>
        <translation>12/24小时:</translation>
    </message>
    <message>
        <source>User Define ID:</source>
        <translation>自定义编号:</translation>
    </message>
    <message>
        <source>Type text:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>内容:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败!</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>X-large</source>
        <translation>超大</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Automatic Black and White</source>
        <translation>自动黑白</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Time row</source>
        <translation>时间行</translation>
    </message>
    <message>
        <source>Time column</source>
        <translation>时间列</translation>
    </message>
    <message>
        <source>Title row</source>
        <translation>标题行</translation>
    </message>
    <message>
        <source>Title column</source>
        <translation>标题列</translation>
    </message>
    <message>
        <source>User OSD row</source>
        <translation>自定义OSD行</translation>
    </message>
    <message>
        <source>User OSD column</source>
        <translation>自定义OSD列</translation>
    </message>
    <message>
        <source>Alarm OSD row</source>
        <translation>报警OSD行</translation>
    </message>
    <message>
        <source>Alarm OSD column</source>
        <translation>报警OSD列</translation>
    </message>
    <message>
        <source>%1: enter a whole percent from 0 to 100!</source>
        <translation>%1: 请输入0到100的整数百分比!</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>Title and Time</source>
        <translation>标题和时间</translation>
    </message>
    <message>
        <source>User OSD</source>
        <translation>自定义OSD</translation>
    </message>
    <message>
        <source>Alarm OSD</source>
        <translation>报警OSD</translation>
    </message>
</context>
<context>
    <name>FormParamOnvif</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Open the intercom</source>
        <translation>开启对讲</translation>
    </message>
    <message>
        <source>Time Synchronization</source>
        <translation>时间同步</translation>
    </message>
    <message>
        <source>Parameter Synchronization</source>
        <translation>参数同步</translation>
    </message>
    <message>
        <source>Identity Authentication</source>
        <translation>身份认证</translation>
    </message>
    <message>
        <source>IP compatible mode</source>
        <translation>IP兼容模式</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Custom ONVIF idetification</source>
        <translation>自定义ONVIF标识</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>位置:</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>制造商:</translation>
    </message>
    <message>
        <source>(Empty is the default value)</source>
        <translation>(为空则为默认值)</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>型号:</translation>
    </message>
    <message>
        <source>Hardware:</source>
        <translation>硬件:</translation>
    </message>
    <message>
        <source>tip:Onvif idetification parameter customization!</source>
        <translation>提示：ONVIF标识参数自定义！</translation>
    </message>
    <message>
        <source>Configuration success! The device will reboot</source>
        <translation>配置成功！设备将重启</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamMobileView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enable Mobile Monitoring</source>
        <translation>启用手机监控</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>UID:</source>
        <translation>UID:</translation>
    </message>
    <message>
        <source>Scan The QR Code To Add Device</source>
        <translation>扫描二维码添加设备</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>QR code generation failure!</source>
        <translation>二维码生成失败！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamTrigger</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Trigger Name:</source>
        <translation>联动名称:</translation>
    </message>
    <message>
        <source>Trigger Type:</source>
        <translation>联动类型:</translation>
    </message>
    <message>
        <source>Act Mode:</source>
        <translation>动作模式:</translation>
    </message>
    <message>
        <source>Straem ID:</source>
        <translation>码流ID:</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>间隔:</translation>
    </message>
    <message>
        <source>(1-3600)s</source>
        <translation>(1-3600)秒</translation>
    </message>
    <message>
        <source>Stream ID:</source>
        <translation>码流ID:</translation>
    </message>
    <message>
        <source>RecordTime:</source>
        <translation>录像时间:</translation>
    </message>
    <message>
        <source>ActionTime:</source>
        <translation>动作时间:</translation>
    </message>
    <message>
        <source>(10-3600)s</source>
        <translation>(10-3600)秒</translation>
    </message>
    <message>
        <source>Record Audio:</source>
        <translation>录制音频:</translation>
    </message>
    <message>
        <source>Record TimeLapse:</source>
        <translation>延时录像:</translation>
    </message>
    <message>
        <source>Playback Frame Rate Type:</source>
        <translation>回放帧率类型:</translation>
    </message>
    <message>
        <source>Playback Frame Rate:</source>
        <translation>回放帧率:</translation>
    </message>
    <message>
        <source>Pre Record Time:</source>
        <translation>预录时间:</translation>
    </message>
    <message>
        <source>(0-5)s</source>
        <translation>(0-5)秒</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>持续时间:</translation>
    </message>
    <message>
        <source>Flicker Frequency:</source>
        <translation>闪烁频率:</translation>
    </message>
    <message>
        <source>Min Action Time:</source>
        <translation>最短动作时间:</translation>
    </message>
    <message>
        <source>Voice File:</source>
        <translation>语音文件:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Voice Count:</source>
        <translation>播放次数:</translation>
    </message>
    <message>
        <source>(1-20)</source>
        <translation>(1-20)</translation>
    </message>
    <message>
        <source>PTZ Action Type:</source>
        <translation>云台动作类型:</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Save Type:</source>
        <translation>存储方式:</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>邮件</translation>
    </message>
    <message>
        <source>NAS</source>
        <translation>NAS</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>激活</translation>
    </message>
    <message>
        <source>Deactivate</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败!</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>云台</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>继电器</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>灯光</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>持续</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预置位</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>巡航</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>轨迹</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>码流%1</translation>
    </message>
    <message>
        <source>Action Name</source>
        <translation>联动名称</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>This action type is not supported!</source>
        <translation>不支持此联动类型!</translation>
    </message>
    <message>
        <source>Action name is repeated, please re-enter!</source>
        <translation>联动名称重复，请重新输入!</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Upload Files (*.mp3);;All File (*.*)</source>
        <translation>上传文件 (*.mp3);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.mp3 file!</source>
        <translation>所选文件不是xxx.mp3文件!</translation>
    </message>
    <message>
        <source>File opening failed!</source>
        <translation>文件打开失败!</translation>
    </message>
    <message>
        <source>The file is too large!</source>
        <translation>文件过大!</translation>
    </message>
    <message>
        <source>Incorrect mp3 file!</source>
        <translation>错误的 mp3 文件！</translation>
    </message>
    <message>
        <source>Add success!</source>
        <translation>添加成功!</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>FormParamTalk</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>OpenTalk</source>
        <translation>开启对讲</translation>
    </message>
    <message>
        <source>CloseTalk</source>
        <translation>关闭对讲</translation>
    </message>
</context>
<context>
    <name>FormParamLcdArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Regional parameters</source>
        <translation>区域参数</translation>
    </message>
    <message>
        <source>Rule:</source>
        <translation>规则：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Human detection</source>
        <translation>人形检测</translation>
    </message>
    <message>
        <source>Vehicle detection</source>
        <translation>车辆检测</translation>
    </message>
    <message>
        <source>Motorcycle detection</source>
        <translation>摩托车检测</translation>
    </message>
    <message>
        <source>Bicycle detection</source>
        <translation>自行车检测</translation>
    </message>
    <message>
        <source>Pet detection</source>
        <translation>宠物检测</translation>
    </message>
    <message>
        <source>Direct:</source>
        <translation>方向：</translation>
    </message>
    <message>
        <source>A-&gt;B</source>
        <translation>A-&gt;B</translation>
    </message>
    <message>
        <source>B-&gt;A</source>
        <translation>B-&gt;A</translation>
    </message>
    <message>
        <source>A&lt;--&gt;B</source>
        <translation>A&lt;--&gt;B</translation>
    </message>
</context>
<context>
    <name>FormParamMotionArea</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Motion Area</source>
        <translation>移动侦测区域</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>灵敏度：</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>阈值：</translation>
    </message>
</context>
<context>
    <name>FormParamFace</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Show Face Score</source>
        <translation>显示人脸评分</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>显示目标框</translation>
    </message>
    <message>
        <source>Show detection area border</source>
        <translation>显示检测区域边框</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>画面闪烁：</translation>
    </message>
    <message>
        <source>Snap Mode:</source>
        <translation>抓拍模式：</translation>
    </message>
    <message>
        <source>Preferred face count:</source>
        <translation>优选人脸数：</translation>
    </message>
    <message>
        <source>(1-3)</source>
        <translation>(1-3)</translation>
    </message>
    <message>
        <source>Periodic time:</source>
        <translation>周期时间：</translation>
    </message>
    <message>
        <source>(1-1800)s</source>
        <translation>(1-1800)秒</translation>
    </message>
    <message>
        <source>Minimum Pixel:</source>
        <translation>最小像素：</translation>
    </message>
    <message>
        <source>Maximum Pixel:</source>
        <translation>最大像素：</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>持续时间：</translation>
    </message>
    <message>
        <source>(1-255)s</source>
        <translation>(1-255)秒</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>灵敏度：</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>阈值：</translation>
    </message>
    <message>
        <source>Image Upload:</source>
        <translation>图片上传：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>(%1-%2)px</source>
        <translation>(%1-%2)像素</translation>
    </message>
    <message>
        <source>Effect Priority</source>
        <translation>效果优先</translation>
    </message>
    <message>
        <source>Speed Priority</source>
        <translation>速度优先</translation>
    </message>
    <message>
        <source>Periodic Selection</source>
        <translation>周期优选</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>人脸</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原图</translation>
    </message>
    <message>
        <source>Face+Original</source>
        <translation>人脸+原图</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>检测区域框</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>画面边框</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>联动动作</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>人车检测</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>越线检测</translation>
    </message>
    <message>
        <source>Perimeter Protection</source>
        <translation>周界防范</translation>
    </message>
    <message>
        <source>Enabling Face detection</source>
        <translation>启用人脸检测</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> 将关闭 </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>，是否继续？</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> 正在运行，不允许此操作！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>FormParamPid</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Show Target box</source>
        <translation>显示目标框</translation>
    </message>
    <message>
        <source>Show Rule line</source>
        <translation>显示规则线</translation>
    </message>
    <message>
        <source>Image Blink:</source>
        <translation>画面闪烁：</translation>
    </message>
    <message>
        <source>Direct:</source>
        <translation>方向：</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>持续时间：</translation>
    </message>
    <message>
        <source>(3-255)s</source>
        <translation>(3-255)秒</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>灵敏度：</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>阈值：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>进入</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>离开</translation>
    </message>
    <message>
        <source>Enter+Leave</source>
        <translation>进入+离开</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Detection Area Box</source>
        <translation>检测区域框</translation>
    </message>
    <message>
        <source>Video Border</source>
        <translation>画面边框</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
    <message>
        <source>Action trigger</source>
        <translation>联动动作</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Human Vehicle Detection</source>
        <translation>人车检测</translation>
    </message>
    <message>
        <source>Cross Line Detection</source>
        <translation>越线检测</translation>
    </message>
    <message>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>Face detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>Enabling Perimeter Protection</source>
        <translation>启用周界防范</translation>
    </message>
    <message>
        <source> will disable </source>
        <translation> 将关闭 </translation>
    </message>
    <message>
        <source>.Continue?</source>
        <translation>，是否继续？</translation>
    </message>
    <message>
        <source> are running，The operation is not allowed!</source>
        <translation> 正在运行，不允许此操作！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>FormParamPtz</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>硬件解码</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>变倍</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>聚焦</translation>
    </message>
    <message>
        <source>IRIS</source>
        <translation>光圈</translation>
    </message>
    <message>
        <source>Auto Track</source>
        <translation>自动跟踪</translation>
    </message>
    <message>
        <source>Wiper</source>
        <translation>雨刷</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>灯光</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预置位</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>巡航</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>轨迹</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
</context>
<context>
    <name>FormParamPtzPreset</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Preset ID:</source>
        <translation>预置位ID：</translation>
    </message>
    <message>
        <source>(1-254)</source>
        <translation>(1-254)</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>Preset Name:</source>
        <translation>预置位名称：</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Preset ID</source>
        <translation>预置位ID</translation>
    </message>
    <message>
        <source>Preset Name</source>
        <translation>预置位名称</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
</context>
<context>
    <name>FormParamPtzTour</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tour ID</source>
        <translation>巡航ID</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预置位</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Tour ID:</source>
        <translation>巡航ID：</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>间隔：</translation>
    </message>
    <message>
        <source>(Sec)</source>
        <translation>(秒)</translation>
    </message>
    <message>
        <source>Preset ID:</source>
        <translation>预置位ID：</translation>
    </message>
    <message>
        <source>Preset List:</source>
        <translation>预置位列表：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
</context>
<context>
    <name>FormParamPtzTrack</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Track ID</source>
        <translation>轨迹ID</translation>
    </message>
    <message>
        <source>Track Name</source>
        <translation>轨迹名称</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Track ID:</source>
        <translation>轨迹ID：</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ready to record,please wait!</source>
        <translation>准备录制，请稍候！</translation>
    </message>
    <message>
        <source>Recording!</source>
        <translation>正在录制！</translation>
    </message>
    <message>
        <source>Stop recording!</source>
        <translation>停止录制！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamMask</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Set area id:</source>
        <translation>设置区域编号：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamRoi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Set area id:</source>
        <translation>设置区域编号：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Stream:</source>
        <translation>码流：</translation>
    </message>
    <message>
        <source>Stream%1</source>
        <translation>码流%1</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>FormParamStitch</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>MainStream</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>HW Decode</source>
        <translation>硬件解码</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>距离：</translation>
    </message>
    <message>
        <source>(1-50000)mm</source>
        <translation>(1-50000)毫米</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>The distance param in error!</source>
        <translation>距离参数错误！</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>获取参数</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>获取参数失败！</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>请勾选设备！</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>配置成功！</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>配置失败！</translation>
    </message>
</context>
<context>
    <name>ParamPage</name>
    <message>
        <source>Login failed!</source>
        <translation>登录失败!</translation>
    </message>
    <message>
        <source>The password is not secure, please change the password in time!</source>
        <translation>密码不安全，请及时修改密码!</translation>
    </message>
    <message>
        <source>The text is too long!</source>
        <translation>文本过长!</translation>
    </message>
</context>
<context>
    <name>SkinWindowGuard</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The skin makes a window larger than the screen!</source>
        <translation>皮肤使窗口大于屏幕!</translation>
    </message>
</context>
</TS>
